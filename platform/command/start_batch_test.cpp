// The start batch pair, run by doscmd with a stand-in shell: the restart chain of
// errorlevels 101/102, KZ_RUNX.BAT after each restart request, the "x" word and the
// keys stuffed for the first start.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/run_program/run_program.h"

namespace command_test {
namespace {

using run_program::binary;
using run_program::runProgram;
using run_program::RunResult;
using run_program::TempFolder;

// The two start batch files for the home folder `d`, lines joined by CR LF, the last
// line without a line end.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
  return text;
}

std::string zephBat(const std::string& d) {
  return joinLines({"@REM DO NOT EDIT ZEPH.BAT or ZEPHX.BAT!!", "@echo off", "set xdirs_depth=F0",
                    "set xdirs_dir=12345678.123", "set zeph_answer=?", "if \"%1\"==\"v\" goto kz_end",
                    "if \"%1\"==\"w\" goto kz_win", "call " + d + "\\zephx.bat 1 1 2 %1 %1 %2 %3 %4 %5 %6 %7",
                    "set xdirs_dir=12345678.123", "goto kz_end", ":kz_win", "win %2 %3 %4 %5 %6 %7 %8 %9",
                    ":kz_end"});
}

std::string zephxBat(const std::string& d) {
  return joinLines({"@echo off", "shift", "if not \"%4\"==\"\" " + d + "\\zephkey /CF9 %5 %6 %7 %8 %9/R",
                    d + "\\kz_main.exe %0", "if errorlevel 102 shift", "if errorlevel 100 goto runx",
                    "goto kz_exit", ":runx", "call " + d + "\\kz_runx.bat", "if \"%3\"==\"x\" goto kz_exit", "shift",
                    d + "\\zephx.bat %0 1 2", ":kz_exit", "cls"});
}

// Records each start and the stuffed keys it found (emptying them, as the shell reads
// them), then ends with 101, 101, 102 and 0.
std::string standInShell(const std::string& home) {
  return "#!/bin/sh\n"
         "log='" + home + "/calls.log'\n"
         "echo \"kz_main $*\" >> \"$log\"\n"
         "n=$(grep -c kz_main \"$log\")\n"
         "cp \"$DOS_TYPEAHEAD\" '" + home + "/keys'$n\n"
         ": > \"$DOS_TYPEAHEAD\"\n"
         "case $n in 1|2) exit 101;; 3) exit 102;; *) exit 0;; esac\n";
}

class StartBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = folder.path() + "/vort";
    folder.write("vort/zeph.bat", zephBat("C:\\VORT"));
    folder.write("vort/zephx.bat", zephxBat("C:\\VORT"));
    folder.write("vort/kz_runx.bat", "@ECHO off\r\necho runx>> C:\\VORT\\CALLS.LOG\r\n");
    folder.write("vort/kz_main.exe", standInShell(home), true);
    std::filesystem::copy_file(binary("zephkey"), home + "/zephkey.com");
  }
  // The log without CRs: one line per start or KZ_RUNX.BAT run.
  std::vector<std::string> calls() {
    std::vector<std::string> lines;
    std::istringstream in(folder.read("vort/calls.log"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  RunResult zeph(const std::vector<std::string>& words) {
    std::vector<std::string> args{"C:\\VORT\\ZEPH.BAT"};
    args.insert(args.end(), words.begin(), words.end());
    return runProgram(binary("doscmd"), args, {{"DOS_DRIVES", "C=" + folder.path()}}, folder.path());
  }
  TempFolder folder;
  std::string home;
};

TEST_F(StartBatchTest, RestartsAfter101And102UntilTheShellQuits) {
  RunResult r = zeph({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(calls(), (std::vector<std::string>{"kz_main 1", "runx", "kz_main 1", "runx", "kz_main 1", "runx",
                                               "kz_main 2"}));
  EXPECT_EQ(folder.read("vort/keys1"), "") << "no word given: nothing stuffed";
}

TEST_F(StartBatchTest, FirstWordXEndsAfterTheFirstRunBatch) {
  RunResult r = zeph({"x"});
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(calls(), (std::vector<std::string>{"kz_main 1", "runx"}));
  EXPECT_EQ(folder.read("vort/keys1"), "0166 04\n000D 00\n");
}

TEST_F(StartBatchTest, FirstWordStuffsCtrlF9TheToolNameAndEnter) {
  RunResult r = zeph({"go", "My", "Tool"});
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(calls(), (std::vector<std::string>{"kz_main 1", "runx", "kz_main 1", "runx", "kz_main 1", "runx",
                                               "kz_main 2"}));
  EXPECT_EQ(folder.read("vort/keys1"),
            "0166 04\n004D 02\n0079 00\n0020 00\n0054 02\n006F 00\n006F 00\n006C 00\n000D 00\n");
  EXPECT_EQ(folder.read("vort/keys2"), "") << "the restarts stuff nothing";
}

TEST_F(StartBatchTest, WordVOnlySetsTheVariables) {
  folder.write("vort/show.bat", "@echo off\r\ncall C:\\VORT\\ZEPH.BAT v\r\necho %xdirs_depth% %zeph_answer%");
  RunResult r = runProgram(binary("doscmd"), {"C:\\VORT\\SHOW.BAT"}, {{"DOS_DRIVES", "C=" + folder.path()}},
                           folder.path());
  EXPECT_EQ(r.output, "F0 ?\r\n");
  EXPECT_FALSE(folder.exists("vort/calls.log"));
}

}  // namespace
}  // namespace command_test
