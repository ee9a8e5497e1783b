// Tests of the outside programs: the keys zephkey stuffs, zephysno's answers and
// treewalk's walk, each run as the built program.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/outside/key_names.h"
#include "platform/run_program/run_program.h"

namespace outside {
namespace {

using run_program::binary;
using run_program::runProgram;
using run_program::RunResult;
using run_program::TempFolder;

// Runs each program in a temporary folder that serves as its drive C, and judges it by exit
// status, output and the files it leaves. The typeahead file is named in the environment, so a
// test can plant waiting keys before the run and read the stuffed ones after it. The key name test
// at the end calls its functions directly.
RunResult run(const TempFolder& folder, const std::string& program, const std::vector<std::string>& args,
              const std::string& input = {}) {
  return runProgram(binary(program), args,
                    {{"DOS_DRIVES", "C=" + folder.path()}, {"DOS_TYPEAHEAD", folder.path() + "/keys"}},
                    folder.path(), input);
}

// Arguments are joined by a blank, but none is typed next to a /C or /R switch: "My" and "Tool"
// get one between them, "Tool" and "/R" do not. A slash that starts no switch, as in "a/b", is
// typed as it is.
TEST(ZephkeyTest, TypesTextCtrlKeysAndEnter) {
  struct Case {
    std::vector<std::string> args;
    // One key to a line, code then shift state in hex: "0166 04" is Ctrl+F9, "004D 02" is a
    // shifted "M".
    const char* keys;
  } cases[] = {
      {{"/CF9", "My", "Tool", "/R"}, "0166 04\n004D 02\n0079 00\n0020 00\n0054 02\n006F 00\n006F 00\n006C 00\n000D 00\n"},
      {{"/CF9", "ab/R"}, "0166 04\n0061 00\n0062 00\n000D 00\n"},
      {{"/cf10/ca", "!"}, "0167 04\n0001 04\n0021 02\n"},
      {{"a/b"}, "0061 00\n002F 00\n0062 00\n"},
  };
  for (const auto& c : cases) {
    // A folder for each case, since the program appends to a key file that is already there.
    TempFolder folder;
    RunResult r = run(folder, "zephkey", c.args);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(folder.read("keys"), c.keys) << c.args[0];
  }
}

TEST(ZephkeyTest, AppendsToKeysAlreadyWaiting) {
  TempFolder folder;
  folder.write("keys", "0041 02\n");
  run(folder, "zephkey", {"/R"});
  EXPECT_EQ(folder.read("keys"), "0041 02\n000D 00\n");
}

// The case with "text" before an unfinished "/C" shows that the whole line is checked before any
// key is stuffed.
TEST(OutsideProgramsTest, BadCommandLinesGetTheirUsage) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
  } cases[] = {{"zephkey", {}}, {"zephkey", {"text", "/C"}}, {"zephysno", {}}, {"treewalk", {}}, {"doscmd", {"/?"}}};
  for (const auto& c : cases) {
    TempFolder folder;
    RunResult r = run(folder, c.program, c.args);
    EXPECT_NE(r.status, 0) << c.program;
    EXPECT_TRUE(r.output.starts_with("Usage: " + std::string(c.program))) << r.output;
    EXPECT_FALSE(folder.exists("keys")) << "nothing stuffed on a bad command line";
  }
}

// Other letters are passed over until Y or N comes, and the end of the input counts as no. In the
// last case the waiting "Y" (0059) answers before the "n" of the input is read.
TEST(ZephysnoTest, YesIsOneAndNoIsZero) {
  struct Case {
    const char* input;
    const char* stuffed;
    int status;
  } cases[] = {
      {"y", "", 1}, {"N", "", 0}, {"x?Y", "", 1}, {"", "", 0}, {"n", "0059 02\n", 1},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    if (*c.stuffed) folder.write("keys", c.stuffed);
    RunResult r = run(folder, "zephysno", {"Delete", "all?"}, c.input);
    EXPECT_EQ(r.status, c.status) << c.input;
    EXPECT_TRUE(r.output.starts_with("Delete all? ")) << r.output;
  }
}

// The first run logs each directory, parents before children, and the link adds no line because
// its real folder was visited already. In the second run the flag file stands in A alone, so EXIT3
// runs once and its 3 has to outlast the later runs.
TEST(TreewalkTest, RunsInEveryDirectoryBelowAndKeepsTheHighestErrorlevel) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() + "/a/b");
  std::filesystem::create_directories(folder.path() + "/c");
  folder.write("EXIT3.EXE", "#!/bin/sh\nexit 3\n", true);
  folder.write("a/FLAG.TXT", "");
  std::filesystem::create_directory_symlink("..", folder.path() + "/a/b/up");  // a loop back to A
  // The redirection is passed as plain arguments, so the interpreter carries it out anew in each
  // directory; the full path keeps all lines in one log.
  RunResult r = run(folder, "treewalk", {"cd", ">>", "C:\\LOG.TXT"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(folder.read("log.txt"), "C:\\\r\nC:\\A\r\nC:\\A\\B\r\nC:\\C\r\n");
  r = run(folder, "treewalk", {"if", "exist", "flag.txt", "C:\\EXIT3"});
  EXPECT_EQ(r.status, 3) << r.output;
}

// A directory gone before its turn (the run in A removes C) is passed over with the
// interpreter's words, and the walk goes on.
TEST(TreewalkTest, DirectoryGoneBeforeItsTurnIsInvalidAndTheWalkGoesOn) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() + "/a");
  std::filesystem::create_directories(folder.path() + "/c");
  std::filesystem::create_directories(folder.path() + "/d");
  folder.write("a/FLAG.TXT", "");
  RunResult r = run(folder, "treewalk", {"if", "exist", "flag.txt", "rd", "C:\\C"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "Invalid directory - C:\\C\r\n");
  r = run(folder, "treewalk", {"cd", ">>", "C:\\LOG.TXT"});
  EXPECT_EQ(folder.read("log.txt"), "C:\\\r\nC:\\A\r\nC:\\D\r\n");
}

// A run that changes drive changes it for treewalk too (one machine); the next run still
// starts in the next directory of the walk.
TEST(TreewalkTest, RunThatChangesDriveLeavesTheWalkWhereItWas) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() + "/a");
  std::filesystem::create_directories(folder.path() + "/d");
  folder.write("GO.BAT", "@echo off\r\ncd >> C:\\LOG.TXT\r\nd:\r\n");
  RunResult r = runProgram(binary("treewalk"), {"C:\\GO.BAT"},
                           {{"DOS_DRIVES", "C=" + folder.path() + ";D=" + folder.path() + "/d"}}, folder.path());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(folder.read("log.txt"), "C:\\\r\nC:\\A\r\nC:\\D\r\n");
}

TEST(KeyNamesTest, CtrlKeysAsTheBiosGivesThem) {
  struct Case {
    const char* name;
    input::KeyCode code;
  } cases[] = {{"F1", 0x15E}, {"f9", 0x166}, {"F12", 0x18A}, {"Z", 0x1A}, {"home", 0x177}};
  for (const auto& c : cases) {
    auto k = ctrlKey(c.name);
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(k->code, c.code) << c.name;
    EXPECT_EQ(k->shift, input::kCtrl) << c.name;
  }
  EXPECT_FALSE(ctrlKey("F13"));
  EXPECT_EQ(ctrlKeyNameLength("F10abc"), 3u);
}

}  // namespace
}  // namespace outside
