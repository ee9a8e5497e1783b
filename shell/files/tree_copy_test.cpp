// Tree copies on real folders: the four modes, a content-only copy, the stops and the
// first copy's question.
#include "shell/files/tree_copy.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/input/keys.h"
#include "shell/core/menu_table.h"
#include "shell/files/test_directory_shell.h"

namespace files {
namespace {

using core::FileCommand;
using input::key::Enter;
using input::key::Esc;
using TreeCopyTest = testing::DirectoryShellTest;
using testing::contentsOf;
using testing::Paths;

// These tests drive whole tree copies through the shell. A copy command starts the destination
// choice, the tree's bar or the target setting supplies the directory, and a second command runs
// the copy. The answers to the prompts are queued before that second command, because it reads
// them while it runs. Afterwards the tests compare the folders on disk, the shown messages and the
// shell's state. kSource is the content expected in SRC, and several tests check it again after
// the copy to prove that the source was left alone.
const Paths kSource{"A.TXT", "B.BAK", "SUB", "SUB/C.TXT", "SUB/D.BAK", "SUB/DEEP", "SUB/DEEP/E.TXT", "TWO", "TWO/F.TXT"};

TEST(TreeCopyTexts, LongDestinationsShowTheirEnd) {
  EXPECT_EQ(shownDestination("C:\\DEST"), "C:\\DEST");
  EXPECT_EQ(shownDestination("C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCC"), "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCC");  // 28
  // With 29 characters the star takes the place of "C:" and the last 27 characters follow, so the
  // shown text is 28 long again.
  EXPECT_EQ(shownDestination("C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC"), "*\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC");
}

// A visible-tree copy takes only subdirectories that have a line in the tree. With SRC collapsed
// there are none, so the third case makes DEST/SRC and leaves it empty. Expanding SRC adds SUB and
// TWO but not DEEP, which is why E.TXT is missing from the last case.
TEST_F(TreeCopyTest, FourModes) {
  struct Case {
    FileCommand command;
    bool expandSource;  // SRC shows SUB and TWO (DEEP stays hidden)
    Paths copied;       // DEST/src afterwards
  } cases[] = {
      {FileCommand::CopyFullTree, false, {"SUB", "SUB/DEEP", "TWO"}},
      {FileCommand::CopyFullTreeFiles, false,
       {"A.TXT", "B.BAK", "SUB", "SUB/C.TXT", "SUB/D.BAK", "SUB/DEEP", "SUB/DEEP/E.TXT", "TWO", "TWO/F.TXT"}},
      {FileCommand::CopyVisibleTree, false, {}},
      {FileCommand::CopyVisibleTree, true, {"SUB", "TWO"}},
      {FileCommand::CopyVisibleTreeFiles, true, {"A.TXT", "B.BAK", "SUB", "SUB/C.TXT", "SUB/D.BAK", "TWO", "TWO/F.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.command));
    // The previous case left its copy here, and a directory that already exists would stop the
    // next one midway.
    std::filesystem::remove_all(folder.path("DEST/SRC"));
    // Going back to the bare root drops the expansion left by the full-tree cases, which would
    // otherwise make more directories visible to the later cases.
    manager.resetToDriveRoot('C', false);
    if (c.expandSource) toggleNode("C:\\SRC");
    moveTreeTo("C:\\SRC");
    // Taken after the optional expansion and before the command, so the comparison below sees only
    // what the copy did to the tree.
    const Paths treeBefore = shownPaths();
    // The count of shown messages at the end of the loop holds for one case only if the log starts
    // empty here.
    log.shown.clear();
    command(c.command, '1');
    EXPECT_TRUE(manager.operations().choosingDestination());
    // The choice is made with the tree's own bar: DestinationSelected takes the directory the bar
    // is on at that moment.
    moveTreeTo("C:\\DEST");
    console.pushKey(Enter);  // the new name as proposed: SRC
    command(FileCommand::DestinationSelected, 'S');
    expectAnswersUsed();
    EXPECT_TRUE(shown("About to copy %d to directory C:\\DEST You may edit the new directory name "
                      "(blank=content-only copy)"));
    ASSERT_TRUE(std::filesystem::is_directory(folder.path("DEST/SRC")));
    EXPECT_EQ(contentsOf(folder, "DEST/SRC"), c.copied);
    EXPECT_EQ(contentsOf(folder, "SRC"), kSource);
    if (c.command == FileCommand::CopyFullTreeFiles) {
      EXPECT_EQ(folder.read("DEST/SRC/SUB/DEEP/E.TXT"), "e");
    }
    // The full tree is left expanded; the copy itself is not shown.
    if (c.command == FileCommand::CopyFullTree || c.command == FileCommand::CopyFullTreeFiles)
      EXPECT_NE(nodeOf("C:\\SRC\\SUB\\DEEP"), 0);
    else
      EXPECT_EQ(shownPaths(), treeBefore);
    // The new directory exists on disk but gets no line in the tree.
    EXPECT_EQ(nodeOf("C:\\DEST\\SRC"), 0);
    EXPECT_EQ(path(), "C:\\SRC");
    // The bar must be back on the source as well as the path, although choosing the destination
    // moved it to DEST.
    EXPECT_EQ(shell.window(core::kDirectoryTreeWindow).currentIndex, nodeOf("C:\\SRC"));
    EXPECT_FALSE(manager.operations().choosingDestination());
    EXPECT_FALSE(shell.menu.singleWindowMode);
    EXPECT_EQ(shell.settings.currentMenu(), core::kMainMenu);
    EXPECT_EQ(log.shown.size(), 1u);  // the name prompt only
  }
}

// An empty name means that no SRC directory is made: the files and subdirectories land directly in
// DEST.
TEST_F(TreeCopyTest, BlankNameCopiesTheContentsIntoTheChosenDirectory) {
  moveTreeTo("C:\\SRC");
  command(FileCommand::CopyFullTreeFiles, '2');
  moveTreeTo("C:\\DEST");
  // Home and then Ctrl+End empty the field holding the proposed name, so Enter confirms a blank
  // one.
  console.pushKey(input::key::Home);
  console.pushKey(input::key::CtrlEnd);
  console.pushKey(Enter);
  command(FileCommand::DestinationSelected, 'S');
  expectAnswersUsed();
  EXPECT_EQ(contentsOf(folder, "DEST"),
            (Paths{"A.TXT", "B.BAK", "SUB", "SUB/C.TXT", "SUB/D.BAK", "SUB/DEEP", "SUB/DEEP/E.TXT", "TWO", "TWO/F.TXT"}));
}

// The expected folders also fix the order of the copy: the files of a directory come before its
// subdirectories. With SUB in the way, A.TXT and B.BAK have already arrived when the copy stops.
// With B.BAK in the way, only A.TXT has.
TEST_F(TreeCopyTest, StopsSayWhyAndKeepWhatWasCopied) {
  struct Case {
    std::string exists;  // made in DEST first
    bool contentOnly;
    std::string_view message;
    Paths dest;  // DEST afterwards
  } cases[] = {
      {"B.BAK", true, "Copy aborted midway due to attempt to overwrite existing file(s).", {"A.TXT", "B.BAK"}},
      {"SRC/", false, "Copy aborted midway due to attempt to create a directory that already exists.", {"SRC"}},
      {"SUB/", true, "Copy aborted midway due to attempt to create a directory that already exists.",
       {"A.TXT", "B.BAK", "SUB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exists);
    // DEST is built anew for each case and holds just the one obstacle, so whatever else is found
    // there afterwards came from the copy.
    std::filesystem::remove_all(folder.path("DEST"));
    // A trailing slash in the case's name asks for a directory; without it a file with the content
    // "old" is made.
    if (c.exists.back() == '/')
      folder.dir("DEST/" + c.exists);
    else
      folder.file("DEST/" + c.exists, "old");
    log.shown.clear();
    manager.resetToDriveRoot('C', false);
    moveTreeTo("C:\\SRC");
    command(FileCommand::CopyFullTreeFiles, '2');
    moveTreeTo("C:\\DEST");
    // Only a content-only copy meets an obstacle directly in DEST; with the proposed name the copy
    // would go into DEST/SRC and miss it.
    if (c.contentOnly) {
      console.pushKey(input::key::Home);
      console.pushKey(input::key::CtrlEnd);
    }
    console.pushKey(Enter);  // the name
    console.pushKey(Enter);  // the stop
    command(FileCommand::DestinationSelected, 'S');
    expectAnswersUsed();
    EXPECT_TRUE(shown(c.message));
    EXPECT_EQ(contentsOf(folder, "DEST"), c.dest);
    EXPECT_EQ(contentsOf(folder, "SRC"), kSource);
    // The file in the way must keep its old content, so the stop has to come before anything is
    // written to it.
    if (c.exists == "B.BAK") {
      EXPECT_EQ(folder.read("DEST/B.BAK"), "old");
    }
    EXPECT_EQ(path(), "C:\\SRC");
    EXPECT_EQ(shell.settings.currentMenu(), core::kMainMenu);
  }
}

// The file window's limit of 1800 files must not limit the copy, nor may its warning appear while
// the copy runs.
TEST_F(TreeCopyTest, EveryFileIsCopiedPastWhatTheFileWindowShows) {
  // Each file holds its own number, so reading F2000.TXT below shows that the right content went
  // to the right name.
  for (int i = 1; i <= 2000; ++i) folder.file("SRC/TWO/F" + std::to_string(i) + ".TXT", std::to_string(i));
  moveTreeTo("C:\\SRC");
  command(FileCommand::CopyFullTreeFiles, '2');
  moveTreeTo("C:\\DEST");
  console.pushKey(Enter);
  command(FileCommand::DestinationSelected, 'S');
  expectAnswersUsed();
  EXPECT_FALSE(shown("Only the first 1800 files found in this directory can be shown. Sorry!"));
  // The 2000 files made here and the fixture's F.TXT.
  EXPECT_EQ(contentsOf(folder, "DEST/SRC/TWO").size(), 2001u);
  EXPECT_EQ(folder.read("DEST/SRC/TWO/F2000.TXT"), "2000");
  EXPECT_EQ(folder.read("DEST/SRC/TWO/F.TXT"), "f");
}

// The copy of a folder and its files keeps their host names; only a typed name for the
// copy is a new 8.3 name.
TEST_F(TreeCopyTest, HostNamesSurviveATreeCopy) {
  // Neither name fits 8.3: one has a blank and lower-case letters, the other accented letters in
  // UTF-8 and a blank. A copy that went through DOS names would change them.
  const std::string photos = "My Photos", resume = "R\xC3\xA9sum\xC3\xA9 caf\xC3\xA9.txt";
  folder.file("SRC/" + photos + "/" + resume, "r");
  struct Case {
    std::string typed;  // empty: the proposed name
    // The directory's name on the host: a typed NEWNAME is created in lower case, while the
    // proposed name keeps the source's spelling.
    std::string made;
  } cases[] = {{"", "SRC"}, {"NEWNAME", "newname"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.made);
    std::filesystem::remove_all(folder.path("DEST"));
    folder.dir("DEST");
    manager.resetToDriveRoot('C', false);
    moveTreeTo("C:\\SRC");
    command(FileCommand::CopyFullTreeFiles, '2');
    moveTreeTo("C:\\DEST");
    // The proposed name has to be emptied first, so that the typed text replaces it.
    if (!c.typed.empty()) {
      console.pushKey(input::key::Home);
      console.pushKey(input::key::CtrlEnd);
      console.pushText(c.typed);
    }
    console.pushKey(Enter);
    command(FileCommand::DestinationSelected, 'S');
    expectAnswersUsed();
    EXPECT_EQ(folder.read("DEST/" + c.made + "/" + photos + "/" + resume), "r");
    EXPECT_EQ(folder.read("DEST/" + c.made + "/SUB/DEEP/E.TXT"), "e");
  }
}

// A limit on the size of a written file stands in for a full disk: BIG.DAT needs 100000 bytes and
// the limit is 70000, so its write fails partway while the small files before it succeed.
TEST_F(TreeCopyTest, FullDiskStopsTheCopyAndKeepsTheSource) {
  const std::string big(100000, 'x');
  folder.file("SRC/SUB/BIG.DAT", big);
  moveTreeTo("C:\\SRC");
  command(FileCommand::CopyFullTreeFiles, '2');
  moveTreeTo("C:\\DEST");
  console.pushKey(Enter);
  // The second Enter answers the message about the aborted copy.
  console.pushKey(Enter);
  // Passing the file size limit raises SIGXFSZ, which by default ends the process. When it is
  // ignored, the write fails with an error that the copy can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old{}, lim{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // Starting from the old values keeps the hard limit, so the soft limit can be raised again after
  // the copy.
  lim = old;
  lim.rlim_cur = 70000;
  ::setrlimit(RLIMIT_FSIZE, &lim);
  command(FileCommand::DestinationSelected, 'S');
  ::setrlimit(RLIMIT_FSIZE, &old);
  // The limit and the handler are put back before the checks, so that neither affects later file
  // writes in this process.
  std::signal(SIGXFSZ, oldHandler);
  expectAnswersUsed();
  EXPECT_TRUE(shown("Copy of directory was aborted (perhaps due to insufficient disk space)"));
  EXPECT_EQ(folder.read("SRC/SUB/BIG.DAT"), big);
  // The partly written file must not stay behind in the copy.
  EXPECT_FALSE(folder.exists("DEST/SRC/SUB/BIG.DAT"));
  EXPECT_EQ(folder.read("DEST/SRC/A.TXT"), "aaa");
  // TWO comes after SUB, so the copy ended before reaching it.
  EXPECT_FALSE(folder.exists("DEST/SRC/TWO"));
}

TEST_F(TreeCopyTest, TooLongAPathStopsBeforeAnythingIsMade) {
  // 49 counted characters with the backslash: the source's "\SRC" takes it past 52.
  const std::string target = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEE\\DEST\\";
  // The case rests on this exact length, so a changed path fails here and not in a puzzling way
  // further down.
  ASSERT_EQ(target.size(), 49u);
  // DestinationTarget takes the directory from the settings, so the bar is not moved to a
  // destination in this test.
  shell.settings.setTargetDirectory(target);
  folder.dir("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEE/DEST");
  moveTreeTo("C:\\SRC");
  command(FileCommand::CopyVisibleTree, '3');
  // One key is enough here, whereas the stop midway in the next test needs a second one.
  console.pushKey(Enter);
  command(FileCommand::DestinationTarget, 'T');
  expectAnswersUsed();
  EXPECT_TRUE(shown("An attempt to create a directory failed because its pathname was too long. Copy not completed."));
  EXPECT_TRUE(contentsOf(folder, "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEE/DEST").empty());
  EXPECT_EQ(path(), "C:\\SRC");
}

// The length is checked for each directory as it is reached, so this copy starts and then stops at
// DEEP. The stop ends the whole copy: TWO is as short as SUB and would fit, but it is never made.
TEST_F(TreeCopyTest, TooLongASubdirectoryStopsMidwayAndKeepsWhatWasMade) {
  // 45 + "SRC": 48 counted; + "\SUB" is 52 and fits, + "\SUB\DEEP" does not.
  const std::string target = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEE";
  ASSERT_EQ(target.size(), 45u);
  folder.dir("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEE");
  shell.settings.setTargetDirectory(target);
  moveTreeTo("C:\\SRC");
  command(FileCommand::CopyFullTreeFiles, '2');
  console.pushKey(Enter);  // the name SRC
  console.pushKey(Enter);  // the stop
  command(FileCommand::DestinationTarget, 'T');
  expectAnswersUsed();
  EXPECT_TRUE(shown("An attempt to create a directory failed because its pathname was too long. Copy not completed."));
  EXPECT_EQ(contentsOf(folder, "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEE"),
            (Paths{"SRC", "SRC/A.TXT", "SRC/B.BAK", "SRC/SUB", "SRC/SUB/C.TXT", "SRC/SUB/D.BAK"}));
}

// Esc is tried at both places where a copy can be left: the destination choice and the name
// prompt.
TEST_F(TreeCopyTest, EscapesCopyNothing) {
  moveTreeTo("C:\\SRC");
  command(FileCommand::CopyFullTreeFiles, '2');
  // The choice must end completely here, or the next copy command could not start a new one.
  command(FileCommand::EndDestinationChoice, Esc);
  command(FileCommand::CopyFullTreeFiles, '2');
  moveTreeTo("C:\\DEST");
  console.pushKey(Esc);  // the name
  command(FileCommand::DestinationSelected, 'S');
  expectAnswersUsed();
  EXPECT_TRUE(contentsOf(folder, "DEST").empty());
  EXPECT_EQ(path(), "C:\\SRC");
  EXPECT_FALSE(shell.menu.singleWindowMode);
}

TEST_F(TreeCopyTest, FirstCopyAsksOnceAboutTheManual) {
  // The tests above get no question about the manual, so the flag has to be set for this one.
  shell.settings.setFirstTreeCopy(true);
  int opened = 0;
  manager.openTreeCopyHelp = [&] { ++opened; };
  moveTreeTo("C:\\SRC");
  // Neither Y nor N, so the question stays open and reads the next key.
  console.pushKey('x');  // asked again
  console.pushKey('y');
  command(FileCommand::CopyFullTree, '1');
  expectAnswersUsed();
  EXPECT_EQ(opened, 1);
  // Answering Y opens the help instead of starting the copy; the user has to give the command
  // again.
  EXPECT_FALSE(manager.operations().choosingDestination());
  EXPECT_FALSE(shell.settings.firstTreeCopy());
  EXPECT_TRUE(shown("Since its your first time copying directories, do you wish to the read related info in the "
                    "manual? Y or N..."));

  // No question now; the choice starts.
  command(FileCommand::CopyFullTree, '1');
  EXPECT_TRUE(manager.operations().choosingDestination());
  command(FileCommand::EndDestinationChoice, Esc);
  EXPECT_EQ(opened, 1);
}

// The other tests end on the main menu; a frozen directory menu has to remain the current one.
TEST_F(TreeCopyTest, FrozenDirectoryMenuStaysAfterTheCopy) {
  shell.settings.setMenuFrozen(core::kDirectoryMenu, true);
  moveTreeTo("C:\\SRC");
  command(FileCommand::CopyVisibleTree, '3');
  moveTreeTo("C:\\DEST");
  console.pushKey(Enter);
  command(FileCommand::DestinationSelected, 'S');
  expectAnswersUsed();
  EXPECT_EQ(shell.settings.currentMenu(), core::kDirectoryMenu);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path("DEST/SRC")));
}

}  // namespace
}  // namespace files
