// File commands against what the host does beneath them: entries replaced or gone since
// they were listed, a trash that cannot take a file, host names, links.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "shell/files/test_directory_shell.h"
#include "shell/files/test_file_operations_shell.h"

namespace files {
namespace {

using testing::FileOperationsTest;
using testing::FileCommand;
using testing::Enter;
using testing::Esc;

// Tagged A.TXT and B.TXT; then the host puts a new file in A.TXT's place (made beside it
// first, so that it cannot reuse the old file's inode). Each operation must pass over the
// new A.TXT with the not-found message and act on B.TXT.
TEST_F(FileOperationsTest, ATaggedFileReplacedOnTheHostIsPassedOverByEveryOperation) {
  struct Case {
    std::string_view what;
    std::function<void(FileOperationsTest&)> run;
    std::function<void(FileOperationsTest&)> check;  // what B.TXT became
  } cases[] = {
      {"delete",
       [](FileOperationsTest& t) {
         t.console.pushKey(Enter);  // the confirmation
         t.console.pushKey(Enter);  // A.TXT not found: go on
         t.command(FileCommand::Delete);
       },
       [](FileOperationsTest& t) { EXPECT_FALSE(t.folder.exists("SRC/B.TXT")); }},
      {"rename",
       [](FileOperationsTest& t) {
         t.console.pushText("*.OLD");
         t.console.pushKey(Enter);
         t.console.pushKey(Enter);
         t.command(FileCommand::Rename);
       },
       [](FileOperationsTest& t) {
         EXPECT_EQ(t.folder.read("SRC/b.old"), "bbbb");
         EXPECT_FALSE(t.folder.exists("SRC/a.old"));
       }},
      {"attribute",
       [](FileOperationsTest& t) {
         t.console.pushKey(Enter);
         t.command(FileCommand::Attribute, 'R');
       },
       [](FileOperationsTest& t) {
         EXPECT_TRUE(t.attributes("C:\\SRC\\B.TXT") & dos::kReadOnly);
         EXPECT_FALSE(t.attributes("C:\\SRC\\A.TXT") & dos::kReadOnly);
       }},
      {"copy",
       [](FileOperationsTest& t) {
         t.command(FileCommand::Copy);
         t.moveTreeTo(2);          // DEST
         t.console.pushKey(Enter);  // C:\DEST\*.*
         t.console.pushKey(Esc);    // A.TXT not found: skipped
         t.command(FileCommand::DestinationSelected, 'S');
       },
       [](FileOperationsTest& t) {
         EXPECT_EQ(t.folder.read("DEST/B.TXT"), "bbbb");
         EXPECT_FALSE(t.folder.exists("DEST/A.TXT"));
       }},
      {"move",
       [](FileOperationsTest& t) {
         t.command(FileCommand::Move);
         t.moveTreeTo(2);
         t.console.pushKey(Enter);
         t.console.pushKey(Esc);
         t.command(FileCommand::DestinationSelected, 'S');
       },
       [](FileOperationsTest& t) {
         EXPECT_EQ(t.folder.read("DEST/B.TXT"), "bbbb");
         EXPECT_FALSE(t.folder.exists("SRC/B.TXT"));
         EXPECT_FALSE(t.folder.exists("DEST/A.TXT"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder.path("DEST"));
    folder.dir("DEST");
    std::filesystem::remove_all(folder.path("SRC"));
    folder.file("SRC/A.TXT", "aaa");
    folder.file("SRC/B.TXT", "bbbb");
    moveTreeTo(3);
    manager.readFileList();
    tag("A.TXT");
    tag("B.TXT");
    folder.file("SRC/A.NEW", "new");
    std::filesystem::rename(folder.path("SRC/A.NEW"), folder.path("SRC/A.TXT"));
    log.shown.clear();
    c.run(*this);
    expectAnswersUsed();
    EXPECT_TRUE(shownWith({"A.TXT", "Not Found or Access Denied"}));
    EXPECT_EQ(folder.read("SRC/A.TXT"), "new");
    c.check(*this);
  }
}

// A plain file where the home trash should be: no file can go there, so each delete asks
// whether to delete for good. Shift+Enter answers for the rest, Shift+Esc keeps the file
// and stops; a file kept keeps its read-only bit.
TEST_F(FileOperationsTest, WhereTheTrashCannotTakeAFileTheDeleteAsksBeforeDeletingForGood) {
  dos::TrashOn trashOn;
  std::ofstream(folder.trash()) << "not a folder";
  struct Key {
    uint16_t code;
    uint8_t shift = 0;
  };
  struct Case {
    std::vector<Key> keys;  // after the confirmation; B.TXT is read-only
    size_t asked;           // for-good questions
    bool a, b, c;           // which files stay
  } cases[] = {
      // A for good; B continue at read-only, then skip; C for good.
      {{{Enter}, {Enter}, {Esc}, {Enter}}, 3, false, true, false},
      {{{Enter, input::kLeftShift}, {Enter}}, 1, false, false, false},
      {{{Esc, input::kLeftShift}}, 1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    for (const char* n : {"A.TXT", "B.TXT", "C.DOC"}) folder.file(std::string("SRC/") + n, n);
    ASSERT_EQ(dos::setAttributes("C:\\SRC\\B.TXT", dos::kReadOnly), dos::Error::None);
    manager.readFileList();
    tag("A.TXT");
    tag("B.TXT");
    tag("C.DOC");
    log.shown.clear();
    console.pushKey(Enter);  // the confirmation
    for (const Key& k : c.keys) console.pushKey(k.code, k.shift);
    command(FileCommand::Delete);
    expectAnswersUsed();
    EXPECT_EQ(std::count_if(log.shown.begin(), log.shown.end(),
                            [](const std::string& s) { return s.find("Delete it for good?") != std::string::npos; }),
              long(c.asked));
    EXPECT_TRUE(shownWith({"A.TXT", "can not be put in a trash on its disk. Delete it for good?"}));
    EXPECT_EQ(folder.exists("SRC/A.TXT"), c.a);
    EXPECT_EQ(folder.exists("SRC/B.TXT"), c.b);
    EXPECT_EQ(folder.exists("SRC/C.DOC"), c.c);
    if (c.b) {
      EXPECT_TRUE(attributes("C:\\SRC\\B.TXT") & dos::kReadOnly);
    }
  }
}

// No room for the trash's record: the question says so.
TEST_F(FileOperationsTest, AFullDiskUnderTheTrashIsAskedAboutAsSuch) {
  dos::TrashOn trashOn;
  std::filesystem::create_directories(folder.trash("info"));
  std::filesystem::create_directories(folder.trash("files"));
  manager.readFileList();
  selectFile("A.TXT");
  console.pushKey(Enter);  // the confirmation
  console.pushKey(Esc);    // keep it
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old{}, lim{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  lim = old;
  lim.rlim_cur = 8;
  ::setrlimit(RLIMIT_FSIZE, &lim);
  command(FileCommand::Delete);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  expectAnswersUsed();
  EXPECT_TRUE(shownWith({"A.TXT", "does not fit in the trash (disk full). Delete it for good?"}));
  EXPECT_EQ(folder.read("SRC/A.TXT"), "aaa");
}

// The DOS name a host file of SRC shows as.
std::string shownName(FileOperationsTest& t, const std::string& host) {
  const std::optional<std::string> dos = dos::dosPathOfHost(t.folder.path("SRC/" + host));
  EXPECT_TRUE(dos) << host;
  return dos ? dos->substr(dos->rfind('\\') + 1) : std::string();
}

// A target named after the source keeps the source's host name; a typed name is a new
// 8.3 name; a destination entry of the same DOS name is the one replaced.
TEST_F(FileOperationsTest, CopiesAndMovesNamedAfterTheSourceKeepItsHostName) {
  const std::string resume = "R\xC3\xA9sum\xC3\xA9 caf\xC3\xA9.txt";
  struct Case {
    FileCommand command;
    std::string source, target;  // target: empty for the proposed C:\DEST\*.*
    std::string destHas;         // made in DEST first ("old")
    std::string made;            // the host name the copy has in DEST
    bool replaceAsked;
  } cases[] = {
      {FileCommand::Copy, resume, "", "", resume, false},
      {FileCommand::Move, resume, "", "", resume, false},
      {FileCommand::Copy, resume, "C:\\DEST\\NEW.TXT", "", "new.txt", false},
      {FileCommand::Copy, "ReadMe.txt", "", "README.TXT", "ReadMe.txt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.made);
    std::filesystem::remove_all(folder.path("DEST"));
    folder.dir("DEST");
    if (!c.destHas.empty()) folder.file("DEST/" + c.destHas, "old");
    folder.file("SRC/" + c.source, "new");
    manager.readFileList();
    selectFile(shownName(*this, c.source));
    command(c.command);
    moveTreeTo(2);
    if (c.target.empty())
      console.pushKey(Enter);
    else
      typeTarget(c.target);
    if (c.replaceAsked) console.pushKey(Enter);
    command(FileCommand::DestinationSelected, 'S');
    expectAnswersUsed();
    EXPECT_EQ(testing::contentsOf(folder, "DEST"), testing::Paths{c.made});
    EXPECT_EQ(folder.read("DEST/" + c.made), "new");
    EXPECT_EQ(folder.exists("SRC/" + c.source), c.command == FileCommand::Copy);
  }
}

// LNK2.TXT, a link to A.TXT: copying or moving A.TXT onto it is skipped with its message,
// and both stay as they were.
TEST_F(FileOperationsTest, CopyOntoItselfThroughALinkIsSkippedWithItsMessage) {
  std::filesystem::create_symlink("A.TXT", folder.path("SRC/LNK2.TXT"));
  for (FileCommand c : {FileCommand::Copy, FileCommand::Move}) {
    SCOPED_TRACE(int(c));
    log.shown.clear();
    manager.readFileList();
    selectFile("A.TXT");
    command(c);
    typeTarget("C:\\SRC\\LNK2.TXT");
    console.pushKey(Esc);  // skip
    command(FileCommand::DestinationSelected, 'S');
    expectAnswersUsed();
    EXPECT_TRUE(shownWith({"A.TXT", "can not be copied onto itself"}));
    EXPECT_FALSE(shownWith({"Error processing"}));
    EXPECT_EQ(folder.read("SRC/A.TXT"), "aaa");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path("SRC/LNK2.TXT")));
  }
}

// A move of a link to a file outside: DEST gets the contents, the link goes, the file it
// points to stays.
TEST_F(FileOperationsTest, AMoveOfALinkRemovesTheLinkAlone) {
  folder.file("OUT/KEEP.TXT", "keep");
  std::filesystem::create_symlink(folder.path("OUT/KEEP.TXT"), folder.path("SRC/LNK.TXT"));
  manager.readFileList();
  selectFile("LNK.TXT");
  command(FileCommand::Move);
  moveTreeTo(2);
  console.pushKey(Enter);
  command(FileCommand::DestinationSelected, 'S');
  expectAnswersUsed();
  EXPECT_EQ(folder.read("DEST/LNK.TXT"), "keep");
  EXPECT_FALSE(folder.exists("SRC/LNK.TXT"));
  EXPECT_EQ(folder.read("OUT/KEEP.TXT"), "keep");
}

}  // namespace
}  // namespace files
