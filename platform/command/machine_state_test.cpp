// One machine across doscmd and the interpreters it starts through COMSPEC: what a child
// changes (directory, drive, clock) is the parent's too, and the session's file goes with it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/run_program/run_program.h"

namespace command_test {
namespace {

using run_program::binary;
using run_program::runProgram;
using run_program::RunResult;
using run_program::TempFolder;

class SharedMachine : public ::testing::Test {
 protected:
  SharedMachine() {
    std::filesystem::create_directories(folder.path() + "/sub");
    std::filesystem::create_directories(folder.path() + "/d/work");
    std::filesystem::create_directories(folder.path() + "/tmp");
  }
  // doscmd on drive C, with drive D and the build's programs on E (so COMSPEC is a DOS path).
  RunResult doscmd(const std::string& batch, const std::string& input = {}) {
    folder.write("t.bat", batch);
    std::string bin = std::filesystem::path(binary("doscmd")).parent_path().string();
    return runProgram(binary("doscmd"), {"T.BAT"},
                      {{"DOS_DRIVES", "C=" + folder.path() + ";D=" + folder.path() + "/d;E=" + bin},
                       {"COMSPEC", "E:\\DOSCMD"},
                       {"TMPDIR", folder.path() + "/tmp"},
                       {"DOS_CLOCK", "2026-12-25 11:52:07"}},
                      folder.path(), input);
  }
  TempFolder folder;
};

TEST_F(SharedMachine, ChildInterpreterMovesTheBatch) {
  RunResult r = doscmd(
      "@echo off\r\n%COMSPEC% /c cd sub\r\ncd\r\necho here>f.txt\r\n%COMSPEC% /c d:\r\ncd\r\n"
      "%COMSPEC% /c cd work\r\ncd\r\nc:\r\ncd\r\n");
  EXPECT_EQ(r.output, "C:\\SUB\r\nD:\\\r\nD:\\WORK\r\nC:\\SUB\r\n");
  EXPECT_TRUE(folder.exists("sub/f.txt"));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() + "/tmp")) << "the session's file outlived it";
}

TEST_F(SharedMachine, ClockSetByAChildRunsOnInTheParent) {
  RunResult r = doscmd("@echo off\r\ndate\r\n%COMSPEC% /c date 12-31-1999\r\ndate\r\n", "\n\n");
  EXPECT_EQ(r.output,
            "Current date is Fri 12-25-2026\r\nEnter new date (mm-dd-yy): \r\n"
            "Current date is Fri 12-31-1999\r\nEnter new date (mm-dd-yy): \r\n");
}

TEST_F(SharedMachine, VerifyAndBreakSetByOneProgramHoldForTheOthers) {
  RunResult r = doscmd("@echo off\r\nverify on\r\n%COMSPEC% /c verify\r\n%COMSPEC% /c break on\r\nbreak\r\n");
  EXPECT_EQ(r.output, "VERIFY is on\r\nBREAK is on\r\n");
}

// Each doscmd started on its own is a session of its own: the first one's directory is not
// where the second one starts.
TEST_F(SharedMachine, SessionsStartApart) {
  RunResult r = doscmd("@echo off\r\ncd sub\r\n%COMSPEC% /c cd\r\n");
  EXPECT_EQ(r.output, "C:\\SUB\r\n");
  r = doscmd("@echo off\r\ncd\r\n");
  EXPECT_EQ(r.output, "C:\\\r\n");
}

// Where the temporary folder takes no file, the batch's interpreter says so once, before
// its first program, and its children's changes stay theirs.
TEST_F(SharedMachine, TemporaryFolderThatTakesNoFileIsSaidOnce) {
  std::filesystem::remove(folder.path() + "/tmp");
  RunResult r = doscmd("@echo off\r\necho start\r\n%COMSPEC% /c cd sub\r\ncd\r\n%COMSPEC% /c %COMSPEC% /c cd\r\n");
  EXPECT_EQ(r.output, "Machine state not shared (" + folder.path() +
                          "/tmp: No such file or directory): what a program changes of drives, directories and "
                          "the clock ends with it\r\nstart\r\nC:\\\r\nC:\\\r\n");
}

}  // namespace
}  // namespace command_test
