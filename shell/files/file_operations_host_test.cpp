// File commands against what the host does beneath them: entries replaced or gone since
// they were listed.
#include <gtest/gtest.h>

#include <filesystem>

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
         EXPECT_EQ(t.folder.read("DEST/b.txt"), "bbbb");
         EXPECT_FALSE(t.folder.exists("DEST/a.txt"));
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
         EXPECT_EQ(t.folder.read("DEST/b.txt"), "bbbb");
         EXPECT_FALSE(t.folder.exists("SRC/B.TXT"));
         EXPECT_FALSE(t.folder.exists("DEST/a.txt"));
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

}  // namespace
}  // namespace files
