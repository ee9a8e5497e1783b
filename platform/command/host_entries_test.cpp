// What doscmd does with host entries DOS names only in part: long host names kept by
// copies, links removed as themselves, loops not walked, deletes the trash refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/command/program_cases.h"

namespace command_test {
namespace {

using run_program::binary;
using run_program::runProgram;
using run_program::RunResult;
using run_program::TempFolder;

namespace fs = std::filesystem;

const std::string kResume = "R\xC3\xA9sum\xC3\xA9 caf\xC3\xA9.txt";  // shown R_S~KQU7.TXT
const std::string kSubfolder = "Sous dossier";
const std::string kInner = "\xC3\x9Cn\xC3\xAF" "code.txt";

struct Link {
  const char* name;
  const char* target;
};

void makeLinks(const TempFolder& folder, const std::vector<Link>& links) {
  for (const Link& l : links) fs::create_symlink(l.target, folder.path() + "/" + l.name);
}

// A copy or move whose name came from the source keeps the source's host name; a typed
// name is a new 8.3 one; the entry of that DOS name in the destination is the one replaced.
TEST(HostEntriesTest, CopiesKeepTheSourcesHostName) {
  struct Case {
    const char* line;
    std::vector<File> before;  // besides the source tree
    std::vector<std::string> present, absent;
  };
  const std::string copied = "dest/" + kResume;
  const Case cases[] = {
      {"copy work\\r_s*.txt dest", {}, {copied}, {"dest/r_s~kqu7.txt"}},
      {"copy work\\*.* dest", {}, {copied}, {}},
      {"copy /a /y work\\*.* dest", {{"dest/r_s~kqu7.txt", "old"}}, {copied}, {"dest/r_s~kqu7.txt"}},
      {"copy work\\R_S~KQU7.TXT dest\\*.*", {}, {copied}, {}},
      {"copy work\\R_S~KQU7.TXT dest\\new.txt", {}, {"dest/new.txt"}, {copied}},
      {"copy /y work\\*.* dest", {{"dest/r_s~kqu7.txt", "old"}}, {copied}, {"dest/r_s~kqu7.txt"}},
      {"xcopy work dest /s", {}, {copied, "dest/" + kSubfolder + "/" + kInner}, {}},
      {"move work\\*.* dest", {}, {copied}, {"work/" + kResume}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("work/" + kResume, "cv");
    folder.write("work/" + kSubfolder + "/" + kInner, "inner");
    fs::create_directories(folder.path() + "/dest");
    writeFiles(folder, c.before);
    RunResult r = runDoscmd(folder, {"/C", c.line});
    EXPECT_EQ(r.status, 0) << c.line << "\n" << r.output;
    for (const std::string& p : c.present) EXPECT_TRUE(folder.exists(p)) << c.line << ": " << p << "\n" << r.output;
    for (const std::string& p : c.absent) EXPECT_FALSE(folder.exists(p)) << c.line << ": " << p;
    if (folder.exists(copied)) {
      EXPECT_EQ(folder.read(copied).substr(0, 2), "cv") << c.line;  // /A ends it with a Ctrl+Z
    }
  }
}

// DELTREE and RD never go through a link, and no walk enters a folder on its own path.
TEST(HostEntriesTest, LinksGoAsThemselvesAndLoopsAreNotWalked) {
  struct Case {
    const char* line;
    const char* output;
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {
      {"deltree /y work\\lnkdir", "Deleting WORK\\LNKDIR...\r\n", {"work/a.txt"}, {"work/lnkdir"}},
      {"deltree /y work", "Deleting WORK...\r\n", {"empty"}, {"work"}},
      {"rd work\\lnkempty", "", {"empty", "work/a.txt"}, {"work/lnkempty"}},
      {"rd work\\lnkdir", "Invalid path, not directory,\r\nor directory not empty\r\n", {"work/lnkdir"}, {}},
      {"xcopy work copy\\ /s /e", nullptr, {"copy/a.txt", "copy/lnkdir/keep.txt"}, {"copy/dirloop"}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    writeFiles(folder, {{"outside/keep.txt", "keep"}, {"outside/deep/keep2.txt", "keep"}, {"work/a.txt", "a"}, {"empty/", nullptr}});
    makeLinks(folder, {{"work/lnkdir", "../outside"}, {"work/dirloop", "."}, {"work/lnkempty", "../empty"}});
    RunResult r = runDoscmd(folder, {"/C", c.line});
    if (c.output) {
      EXPECT_EQ(r.output, c.output) << c.line;
    }
    EXPECT_EQ(folder.read("outside/keep.txt"), "keep") << c.line;
    EXPECT_EQ(folder.read("outside/deep/keep2.txt"), "keep") << c.line;
    for (const std::string& p : c.present) EXPECT_TRUE(folder.exists(p)) << c.line << ": " << p << "\n" << r.output;
    for (const std::string& p : c.absent) EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() + "/" + p))) << c.line << ": " << p;
  }
}

// A move to another drive copies what a link shows and then removes the link, never the
// file it points to.
TEST(HostEntriesTest, AMovedLinkLeavesWhatItPointsTo) {
  TempFolder c, d;
  writeFiles(c, {{"outside/keep.txt", "keep"}, {"work/", nullptr}});
  makeLinks(c, {{"work/lnk.txt", "../outside/keep.txt"}});
  RunResult r = runProgram(binary("doscmd"), {"/C", "move work\\lnk.txt d:\\"},
                           {{"DOS_DRIVES", "C=" + c.path() + ";D=" + d.path()}, {"DOS_TRASH", "off"}}, c.path());
  EXPECT_EQ(r.output, "C:\\WORK\\LNK.TXT => D:\\LNK.TXT [ok]\r\n");
  EXPECT_FALSE(fs::exists(fs::symlink_status(c.path() + "/work/lnk.txt")));
  EXPECT_EQ(c.read("outside/keep.txt"), "keep");
  EXPECT_EQ(d.read("lnk.txt"), "keep");
}

TEST(HostEntriesTest, ACopyOntoItselfThroughALinkIsRefused) {
  for (const char* line : {"copy target.txt lnk2.txt", "copy lnk2.txt target.txt", "copy target.txt linked"}) {
    TempFolder folder;
    writeFiles(folder, {{"target.txt", "data"}, {"folder/", nullptr}});
    makeLinks(folder, {{"lnk2.txt", "target.txt"}, {"linked", "."}});
    RunResult r = runDoscmd(folder, {"/C", line});
    EXPECT_EQ(r.output, "File cannot be copied onto itself\r\n        0 file(s) copied\r\n") << line;
    EXPECT_EQ(folder.read("target.txt"), "data") << line;
  }
}

// Where the trash cannot take a file (here the home trash's folder is a plain file), DEL,
// ERASE, DELTREE and MOVE's overwrite delete it for good and say so.
TEST(HostEntriesTest, DeletesTheTrashRefusedSaySo) {
  const std::string forGood = "Deleted for good (no usable trash on its drive) - ";
  struct Case {
    const char* line;
    const char* input;
    std::string output;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"del a.txt", "", forGood + "A.TXT\r\n", {"a.txt"}},
      {"erase a.txt", "", forGood + "A.TXT\r\n", {"a.txt"}},
      {"del *.txt", "", forGood + "A.TXT\r\n" + forGood + "B.TXT\r\n", {"a.txt", "b.txt"}},
      {"deltree /y sub", "", "Deleting SUB...\r\n" + forGood + "C:\\SUB\\C.TXT\r\n", {"sub"}},
      {"move /y a.txt sub\\c.txt", "", forGood + "C:\\SUB\\C.TXT\r\nC:\\A.TXT => C:\\SUB\\C.TXT [ok]\r\n", {"a.txt"}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    writeFiles(folder, {{"a.txt", "a"}, {"b.txt", "b"}, {"sub/c.txt", "c"}, {"notadir", ""}});
    RunResult r = runProgram(binary("doscmd"), {"/C", c.line},
                             {{"DOS_DRIVES", "C=" + folder.path()}, {"DOS_TRASH", "on"}, {"XDG_DATA_HOME", folder.path() + "/notadir"}},
                             folder.path(), c.input);
    EXPECT_EQ(r.output, c.output) << c.line;
    for (const std::string& p : c.absent) EXPECT_FALSE(folder.exists(p)) << c.line << ": " << p;
  }
}

// Case twins are listed under hashed names, neither under the name both asked for.
TEST(HostEntriesTest, DirListsCaseTwinsUnderHashedNames) {
  runCases({{"twins", {{"work/README.TXT", "UPPER"}, {"work/ReadMe.txt", "Mixed"}}, "dir /b work", nullptr,
             "REA~I4CG.TXT\r\nREA~KF57.TXT\r\n", 0},
            {"one left", {{"work/ReadMe.txt", "Mixed"}}, "dir /b work", nullptr, "README.TXT\r\n", 0},
            {"the shared name finds neither", {{"work/README.TXT", "UPPER"}, {"work/ReadMe.txt", "Mixed"}},
             "type work\\readme.txt", nullptr, "File not found - WORK\\README.TXT\r\n", 0},
            {"nor makes a third", {{"work/README.TXT", "UPPER"}, {"work/ReadMe.txt", "Mixed"}, {"new.txt", "n"}},
             "copy new.txt work\\readme.txt", nullptr, "Access denied\r\n        0 file(s) copied\r\n", 0,
             {{"work/README.TXT", "UPPER"}, {"work/ReadMe.txt", "Mixed"}, {"work/readme.txt", nullptr}}}});
}

}  // namespace
}  // namespace command_test
