// Directory commands on real folders: new, rename, remove files, empty and kill, and what
// the tree and file windows show afterwards.
#include "shell/files/directory_operations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/input/keys.h"
#include "shell/files/test_directory_shell.h"

namespace files {
namespace {

using core::FileCommand;
using input::key::Enter;
using input::key::Esc;
using DirectoryOperationsTest = testing::DirectoryShellTest;
using testing::contentsOf;
using testing::Paths;

// Looked for in the log to tell whether the question was asked at all; some removals run, or are
// refused, without it.
constexpr std::string_view kNotEmpty =
    "WARNING!! Directory is not empty. If you proceed its contents will be lost! Proceed?";
// Shown once the removal has run and something was left. Three tests reach it in different ways:
// files hidden by the mask, a skipped read-only file and a host link.
constexpr std::string_view kKillFailed =
    "Operation could not be completed. However, some of the directory'contents may have been removed.";

// The root is its own parent. A directory of the root keeps the backslash, because "C:" alone
// means the drive's current directory to DOS.
TEST(DirectoryPaths, Parent) {
  EXPECT_EQ(parentPath("C:\\SRC\\SUB"), "C:\\SRC");
  EXPECT_EQ(parentPath("C:\\SRC"), "C:\\");
  EXPECT_EQ(parentPath("C:\\"), "C:\\");
}

// Covers both states of the parent: the open root gets a new node in name order, while the
// collapsed SRC gets a directory on disk and no node.
TEST_F(DirectoryOperationsTest, NewDirectoryTakesItsSortedPlaceAndACollapsedNodeStaysCollapsed) {
  console.pushText("mid");
  console.pushKey(Enter);
  command(FileCommand::NewDirectory);
  expectAnswersUsed();
  EXPECT_TRUE(std::filesystem::is_directory(folder.path("mid")));
  EXPECT_EQ(shownPaths(), (Paths{"C:\\", "C:\\DEST", "C:\\MID", "C:\\OUT", "C:\\SRC"}));
  EXPECT_EQ(path(), "C:\\");
  // Reads the screen, not the buffer: the root is on the top row, DEST on the next and MID on top
  // + 2.
  EXPECT_EQ(shell.video().readText(shell.window(core::kDirectoryTreeWindow).top + 2, shell.window(core::kDirectoryTreeWindow).left, 5),
            "1.MID");

  // Under the collapsed SRC: made on disk, the tree as it was.
  moveTreeTo("C:\\SRC");
  console.pushText("NEW");
  console.pushKey(Enter);
  command(FileCommand::NewDirectory);
  expectAnswersUsed();
  EXPECT_TRUE(std::filesystem::is_directory(folder.path("SRC/new")));
  // Root, DEST, MID, OUT and SRC; a sixth node would mean that the command had opened SRC.
  EXPECT_EQ(manager.tree().count(), 5u);
  EXPECT_EQ(path(), "C:\\SRC");
  EXPECT_EQ(barLine().substr(0, 5), "1+SRC");
}

// Each refusal must show its message and leave the tree as it was. The cases differ in how far the
// command gets before it refuses.
TEST_F(DirectoryOperationsTest, NewDirectoryRefusals) {
  // 42 characters of path: with a name of more than 10 it would pass 52.
  folder.dir("SRC/AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD");
  // Here where is a place to go: "deep" opens the long chain, "files" switches windows, and the
  // root needs no step because each case begins there.
  struct Case {
    std::string where, name;
    std::string_view message;
  } cases[] = {
      {"C:\\", "SRC", "Subdirectory not created (may already exist)."},
      {"deep", "TOOLONGN.AME", "Requested directory not created because it would result in too long a pathname!"},
      {"files", "X", "You must be in directory window to perform this operation."},
  };
  for (const Case& c : cases) {
    // Without this, a message left from an earlier case could satisfy the check below.
    log.shown.clear();
    manager.resetToDriveRoot('C', false);
    if (c.where == "deep") {
      // Opened from the top down, since a node can be found only after its parent's children are
      // shown.
      for (const char* p : {"C:\\SRC", "C:\\SRC\\AAAAAAAA", "C:\\SRC\\AAAAAAAA\\BBBBBBBB",
                            "C:\\SRC\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC"})
        toggleNode(p);
      moveTreeTo("C:\\SRC\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD");
      // C:\SRC has 6 characters and each of the four levels adds 9 with its backslash: 6 + 36 =
      // 42. The 12 characters of TOOLONGN.AME then pass the limit of 52.
      ASSERT_EQ(path().size(), 42u);
    }
    // Nothing in this loop sets the window back, so a case added after this one may start in the
    // files window.
    if (c.where == "files") shell.settings.setCurrentWindow(core::kFilesWindow);
    const Paths before = shownPaths();
    // From the files window the refusal comes before the name is asked for. A name queued there
    // would be left over and fail expectAnswersUsed.
    if (c.where != "files") {
      console.pushText(c.name);
      console.pushKey(Enter);
    }
    console.pushKey(Enter);  // the message
    command(FileCommand::NewDirectory);
    expectAnswersUsed();
    EXPECT_TRUE(shown(c.message)) << c.name;
    EXPECT_EQ(shownPaths(), before);
  }
  EXPECT_FALSE(folder.exists("SRC/AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/toolongn.ame"));
  EXPECT_FALSE(folder.exists("x"));
}

TEST_F(DirectoryOperationsTest, RenameKeepsTheNodesPlaceAndItsSubtree) {
  toggleNode("C:\\SRC");
  // SRC is node 4 after the root, DEST and OUT, so its first child is 5. It is opened first so
  // that the rename has a shown subtree to keep.
  ASSERT_EQ(nodeOf("C:\\SRC\\SUB"), 5);
  moveTreeTo("C:\\SRC");
  console.pushText("ZED");
  console.pushKey(Enter);
  command(FileCommand::RenameDirectory);
  expectAnswersUsed();
  EXPECT_TRUE(std::filesystem::is_directory(folder.path("zed")));
  EXPECT_FALSE(folder.exists("SRC"));
  EXPECT_EQ(folder.read("zed/A.TXT"), "aaa");
  // Not sorted again: ZED stays where SRC was, its subtree below it.
  EXPECT_EQ(shownPaths(), (Paths{"C:\\", "C:\\DEST", "C:\\OUT", "C:\\ZED", "C:\\ZED\\SUB", "C:\\ZED\\TWO"}));
  EXPECT_EQ(path(), "C:\\ZED");
  EXPECT_EQ(barLine().substr(0, 5), "1+ZED");
  // The command returns with this action still pending for the shell.
  EXPECT_EQ(shell.run.pendingAction, core::ActRedrawAll);
  std::string dosDir;
  // DOS's current directory has to carry the new name too. It comes back without drive and leading
  // backslash, hence plain ZED.
  ASSERT_EQ(dos::currentDirectory(-1, dosDir), dos::Error::None);
  EXPECT_EQ(dosDir, "ZED");
}

// Three ways to end without a rename: at the root, with a name in use and by Esc. After the last
// two, DOS must stand in SRC again, where the bar is.
TEST_F(DirectoryOperationsTest, RenameRefusalsKeepTheOldName) {
  constexpr std::string_view kFailed = "Rename of directory failed (perhaps you supplied a name already being used).";
  // At the root: no question, only the message.
  console.pushKey(Enter);
  command(FileCommand::RenameDirectory);
  EXPECT_TRUE(shown(kFailed));

  // A name in use.
  log.shown.clear();
  moveTreeTo("C:\\SRC");
  console.pushText("DEST");
  console.pushKey(Enter);
  // The first Enter ends the name, this one answers the failure message.
  console.pushKey(Enter);
  command(FileCommand::RenameDirectory);
  expectAnswersUsed();
  EXPECT_TRUE(shown(kFailed));
  EXPECT_EQ(folder.read("SRC/A.TXT"), "aaa");
  EXPECT_EQ(path(), "C:\\SRC");
  std::string dosDir;
  ASSERT_EQ(dos::currentDirectory(-1, dosDir), dos::Error::None);
  EXPECT_EQ(dosDir, "SRC");
  EXPECT_EQ(barLine().substr(0, 5), "1+SRC");

  // Esc: back in the directory.
  console.pushKey(Esc);
  command(FileCommand::RenameDirectory);
  ASSERT_EQ(dos::currentDirectory(-1, dosDir), dos::Error::None);
  EXPECT_EQ(dosDir, "SRC");
  expectAnswersUsed();
}

// Runs the three removals on the same tree, and empty once more under a narrower mask. Disk, tree,
// bar and DOS's current directory must agree after each one.
TEST_F(DirectoryOperationsTest, RemoveFilesEmptyAndKillOfATree) {
  struct Case {
    FileCommand command;
    std::string mask;
    Paths left;       // of SRC on disk
    Paths shownTree;  // afterwards
  } cases[] = {
      {FileCommand::RemoveFiles, "*.*", {"SUB", "SUB/DEEP", "TWO"},
       {"C:\\", "C:\\DEST", "C:\\OUT", "C:\\SRC", "C:\\SRC\\SUB", "C:\\SRC\\SUB\\DEEP", "C:\\SRC\\TWO"}},
      {FileCommand::EmptyDirectory, "*.*", {}, {"C:\\", "C:\\DEST", "C:\\OUT", "C:\\SRC"}},
      {FileCommand::KillDirectory, "*.*", {}, {"C:\\", "C:\\DEST", "C:\\OUT"}},
      // Only the .BAK files go; TWO, the first directory of the walk, keeps F.TXT and ends it.
      {FileCommand::EmptyDirectory, "*.BAK",
       {"A.TXT", "B.BAK", "SUB", "SUB/C.TXT", "SUB/D.BAK", "SUB/DEEP", "SUB/DEEP/E.TXT", "TWO",
        "TWO/F.TXT"},
       {"C:\\", "C:\\DEST", "C:\\OUT", "C:\\SRC", "C:\\SRC\\SUB", "C:\\SRC\\SUB\\DEEP", "C:\\SRC\\TWO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask + " " + std::to_string(int(c.command)));
    // Each case needs the full tree that the one before has cut down. The framework also makes its
    // own SetUp and TearDown calls around the test, so the fixture must bear each of them twice in
    // a row.
    SetUp();
    // Gives the *.BAK mask something to delete in TWO, where F.TXT then remains and keeps the
    // directory.
    folder.file("SRC/TWO/Y.BAK", "y");
    shell.settings.setFileMask(c.mask);
    log.shown.clear();
    // Counted from here, so that exactly one bell is charged to this command and its warning.
    const int bells = log.bells();
    moveTreeTo("C:\\SRC");
    console.pushKey(Enter);  // the warning
    command(c.command);
    expectAnswersUsed();
    // Holds for the masked empty as well: it stops at TWO with files left, yet this message does
    // not appear.
    EXPECT_FALSE(shown(kKillFailed));
    EXPECT_TRUE(shown(kNotEmpty));
    EXPECT_EQ(log.bells(), bells + 1);
    EXPECT_FALSE(folder.exists("SRC/TWO/y.bak"));
    // An emptied SRC and a killed one both give an empty list here; the shown tree below tells
    // them apart.
    EXPECT_EQ(contentsOf(folder, "SRC"), c.left);
    // SRC was collapsed at the start, but where its subdirectories survive they are shown
    // afterwards.
    EXPECT_EQ(shownPaths(), c.shownTree);
    EXPECT_EQ(folder.read("OUT/KEEP.TXT"), "keep");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("DEST")));
    // The bar on the directory, or on the node before a killed one, and its files shown.
    const std::string barPath = c.command == FileCommand::KillDirectory ? "C:\\OUT" : "C:\\SRC";
    EXPECT_EQ(path(), barPath);
    EXPECT_EQ(shell.window(core::kDirectoryTreeWindow).currentIndex, nodeOf(barPath));
    std::string dosDir;
    ASSERT_EQ(dos::currentDirectory(-1, dosDir), dos::Error::None);
    EXPECT_EQ("C:\\" + dosDir, barPath);
    TearDown();
  }
}

// 2,000 files in TWO or in SRC itself, more than the Files window lists: every one goes,
// and where the trash cannot take them one Shift+Enter answers for all of them.
TEST_F(DirectoryOperationsTest, RemovalsTakeEveryFilePastWhatTheFileWindowShows) {
  constexpr std::string_view kOnlyFirst = "Only the first 1800 files found in this directory can be shown. Sorry!";
  struct Case {
    FileCommand command;
    std::string where;
    bool noTrash;
    Paths left;  // of SRC; nothing when it is gone
  } cases[] = {
      {FileCommand::RemoveFiles, "SRC/TWO", false, {"SUB", "SUB/DEEP", "TWO"}},
      {FileCommand::EmptyDirectory, "SRC/TWO", false, {}},
      {FileCommand::KillDirectory, "SRC/TWO", false, {}},
      {FileCommand::KillDirectory, "SRC/TWO", true, {}},
      {FileCommand::RemoveFiles, "SRC", false, {"SUB", "SUB/DEEP", "TWO"}},
      {FileCommand::KillDirectory, "SRC", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.command)) + " " + c.where + (c.noTrash ? " no trash" : ""));
    SetUp();
    for (int i = 1; i <= 2000; ++i) folder.file(c.where + "/F" + std::to_string(i) + ".TXT", "x");
    std::optional<dos::TrashOn> trashOn;
    if (c.noTrash) {
      trashOn.emplace();
      std::filesystem::remove_all(folder.trash());
      std::ofstream(folder.trash()) << "not a folder";
    }
    // SRC's own list stops at 1,800, with its message, as the bar reaches it and as the
    // command reads it; the removal does not.
    const bool listCut = c.where == "SRC";
    if (listCut) console.pushKey(Enter);
    moveTreeTo("C:\\SRC");
    log.shown.clear();
    if (listCut) console.pushKey(Enter);
    console.pushKey(Enter);  // the warning
    if (c.noTrash) console.pushKey(Enter, input::kLeftShift);  // for good, all of them
    command(c.command);
    expectAnswersUsed();
    EXPECT_EQ(log.shown.size(), 1u + listCut + c.noTrash) << log.shown.back();
    EXPECT_EQ(std::count(log.shown.begin(), log.shown.end(), kOnlyFirst), long(listCut));
    EXPECT_EQ(folder.exists("SRC"), c.command != FileCommand::KillDirectory);
    EXPECT_EQ(contentsOf(folder, "SRC"), c.left);
    EXPECT_EQ(folder.read("OUT/KEEP.TXT"), "keep");
    TearDown();
  }
}

// Kill takes the directories away for good but keeps every file in the trash, each with
// the place it came from.
TEST_F(DirectoryOperationsTest, KillKeepsTheFilesInTheTrash) {
  dos::TrashOn trash;
  moveTreeTo("C:\\SRC");
  console.pushKey(Enter);  // the warning
  command(FileCommand::KillDirectory);
  expectAnswersUsed();
  EXPECT_FALSE(folder.exists("SRC"));
  Paths kept;
  for (const auto& e : std::filesystem::directory_iterator(folder.trash("info"))) {
    std::ifstream in(e.path());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t at = text.find("Path=" + folder.path("SRC/"));
    ASSERT_NE(at, std::string::npos) << text;
    kept.push_back(text.substr(at + 5 + folder.path("SRC/").size(), text.find('\n', at) - at - 5 - folder.path("SRC/").size()));
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (Paths{"A.TXT", "B.BAK", "SUB/C.TXT", "SUB/D.BAK", "SUB/DEEP/E.TXT", "TWO/F.TXT"}));
  std::ifstream e(folder.trash("files/E.TXT"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(e), {}), "e");
}

TEST_F(DirectoryOperationsTest, EscOnTheWarningLeavesEverything) {
  // No fresh tree is needed between the rounds, because Esc must leave everything for the next
  // one.
  for (FileCommand c : {FileCommand::RemoveFiles, FileCommand::EmptyDirectory, FileCommand::KillDirectory}) {
    moveTreeTo("C:\\SRC");
    console.pushKey(Esc);
    command(c);
    expectAnswersUsed();
    // Nine entries: A.TXT, B.BAK, SUB with C.TXT, D.BAK, DEEP and its E.TXT, then TWO with F.TXT.
    EXPECT_EQ(contentsOf(folder, "SRC").size(), 9u);
    EXPECT_EQ(path(), "C:\\SRC");
  }
}

// Unlike kill, empty is allowed on the root: its contents go from disk and tree, and the single
// root node stays.
TEST_F(DirectoryOperationsTest, EmptyOnTheRootKeepsTheRoot) {
  console.pushKey(Enter);
  command(FileCommand::EmptyDirectory);
  expectAnswersUsed();
  EXPECT_TRUE(std::filesystem::is_empty(folder.root()));
  EXPECT_EQ(shownPaths(), (Paths{"C:\\"}));
  EXPECT_EQ(path(), "C:\\");
}

TEST_F(DirectoryOperationsTest, KillOfARootOrFromTheFilesWindowIsRefused) {
  // Answers the refusal. Neither half of this test queues a key for the warning, since both
  // refusals come before it.
  console.pushKey(Enter);
  command(FileCommand::KillDirectory);
  EXPECT_TRUE(shown("The root directory of a drive can not be copied or removed!"));
  moveTreeTo("C:\\SRC");
  shell.settings.setCurrentWindow(core::kFilesWindow);
  console.pushKey(Enter);
  command(FileCommand::KillDirectory);
  expectAnswersUsed();
  EXPECT_TRUE(shown("You must be in directory window to perform this operation."));
  EXPECT_FALSE(shown(kNotEmpty));
  EXPECT_EQ(contentsOf(folder, "SRC").size(), 9u);
}

TEST_F(DirectoryOperationsTest, KillOfADirectoryWithAnEmptyListUnderTheMask) {
  folder.dir("SRC/SUB/DEEP/NONE");
  folder.file("SRC/TWO/ONLY.TXT", "o");
  shell.settings.setFileMask("*.BAK");
  toggleNode("C:\\SRC");
  toggleNode("C:\\SRC\\SUB");
  toggleNode("C:\\SRC\\SUB\\DEEP");
  // Nothing under the mask and nothing else: removed without a question.
  moveTreeTo("C:\\SRC\\SUB\\DEEP\\NONE");
  // No key is queued, so a question here would find no answer.
  command(FileCommand::KillDirectory);
  expectAnswersUsed();
  EXPECT_FALSE(folder.exists("SRC/SUB/DEEP/NONE"));
  // Index 0 stands for a path that the tree does not show.
  EXPECT_EQ(nodeOf("C:\\SRC\\SUB\\DEEP\\NONE"), 0);
  // The bar goes to the node above, here the parent, as NONE was its first child.
  EXPECT_EQ(path(), "C:\\SRC\\SUB\\DEEP");

  // Files the mask hides: no question, the removal fails and says so.
  moveTreeTo("C:\\SRC\\TWO");
  console.pushKey(Enter);
  command(FileCommand::KillDirectory);
  expectAnswersUsed();
  EXPECT_TRUE(shown(kKillFailed));
  EXPECT_FALSE(shown(kNotEmpty));
  // The bell belongs to the warning, and none was asked in this test.
  EXPECT_EQ(log.bells(), 0);
  EXPECT_EQ(folder.read("SRC/TWO/ONLY.TXT"), "o");
  EXPECT_EQ(path(), "C:\\SRC\\TWO");
}

TEST_F(DirectoryOperationsTest, ProtectedFileSkippedEndsTheKillWithItsMessage) {
  // A read-only file gets a question of its own during the removal, so the keys below follow the
  // order warning, file, final message.
  ASSERT_EQ(dos::setAttributes("C:\\SRC\\SUB\\C.TXT", dos::kReadOnly), dos::Error::None);
  moveTreeTo("C:\\SRC");
  console.pushKey(Enter);  // the warning
  console.pushKey(Esc);    // skip the read-only C.TXT
  console.pushKey(Enter);  // the kill message
  command(FileCommand::KillDirectory);
  expectAnswersUsed();
  EXPECT_TRUE(shown(kKillFailed));
  // TWO and DEEP went before SUB, whose C.TXT stays and keeps it and SRC.
  EXPECT_EQ(contentsOf(folder, "SRC"), (Paths{"A.TXT", "B.BAK", "SUB", "SUB/C.TXT"}));
  EXPECT_EQ(shownPaths(), (Paths{"C:\\", "C:\\DEST", "C:\\OUT", "C:\\SRC", "C:\\SRC\\SUB"}));
  EXPECT_EQ(path(), "C:\\SRC");
}

// Links below SRC: TWO/LINK to OUT, outside; SUB/LOOP to SRC and DIRLOOP to "." (SRC
// itself), up its own path; TWO/FLINK.TXT to OUT/KEEP.TXT. No walk goes through one:
// remove files leaves the folder links, empty and kill take them away as links, and OUT
// keeps what it holds.
TEST_F(DirectoryOperationsTest, RemovalsNeverGoThroughALink) {
  struct Case {
    FileCommand command;
    int answers;  // the warning
    Paths src;    // SRC afterwards
  } cases[] = {
      {FileCommand::RemoveFiles, 1, {"DIRLOOP", "SUB", "SUB/DEEP", "SUB/LOOP", "TWO", "TWO/LINK"}},
      {FileCommand::EmptyDirectory, 1, {}},
      {FileCommand::KillDirectory, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.command));
    std::filesystem::remove_all(folder.path("SRC"));
    folder.file("SRC/A.TXT", "aaa");
    folder.file("SRC/SUB/C.TXT", "c");
    folder.file("SRC/SUB/DEEP/E.TXT", "e");
    folder.file("SRC/TWO/F.TXT", "f");
    std::filesystem::create_directory_symlink(folder.path("OUT"), folder.path("SRC/TWO/LINK"));
    std::filesystem::create_directory_symlink(folder.path("SRC"), folder.path("SRC/SUB/LOOP"));
    std::filesystem::create_directory_symlink(".", folder.path("SRC/DIRLOOP"));
    std::filesystem::create_symlink(folder.path("OUT/KEEP.TXT"), folder.path("SRC/TWO/FLINK.TXT"));
    log.shown.clear();
    manager.resetToDriveRoot('C', false);
    moveTreeTo("C:\\SRC");
    for (int i = 0; i < c.answers; ++i) console.pushKey(Enter);
    command(c.command);
    expectAnswersUsed();
    EXPECT_EQ(log.shown.size(), size_t(c.answers)) << (log.shown.empty() ? "" : log.shown.back());
    EXPECT_EQ(contentsOf(folder, "OUT"), Paths{"KEEP.TXT"});
    EXPECT_EQ(folder.read("OUT/KEEP.TXT"), "keep");
    EXPECT_EQ(folder.exists("SRC"), c.command != FileCommand::KillDirectory);
    Paths src;
    if (folder.exists("SRC"))  // without following the links
      for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path("SRC")))
        src.push_back(e.path().string().substr(folder.path("SRC/").size()));
    std::sort(src.begin(), src.end());
    EXPECT_EQ(src, c.src);
  }
}

// Kill with the bar on a link takes the link alone, without a question.
TEST_F(DirectoryOperationsTest, KillOfALinkTakesTheLinkAlone) {
  std::filesystem::create_directory_symlink(folder.path("OUT"), folder.path("SRC/TWO/LINK"));
  toggleNode("C:\\SRC");
  toggleNode("C:\\SRC\\TWO");
  moveTreeTo("C:\\SRC\\TWO\\LINK");
  for (FileCommand c : {FileCommand::RemoveFiles, FileCommand::EmptyDirectory, FileCommand::KillDirectory}) command(c);
  expectAnswersUsed();
  EXPECT_TRUE(log.shown.empty());
  EXPECT_FALSE(folder.exists("SRC/TWO/LINK"));
  EXPECT_EQ(folder.read("OUT/KEEP.TXT"), "keep");
  EXPECT_EQ(folder.read("SRC/TWO/F.TXT"), "f");
  EXPECT_EQ(nodeOf("C:\\SRC\\TWO\\LINK"), 0);
  EXPECT_EQ(path(), "C:\\SRC\\TWO");
}

}  // namespace
}  // namespace files
