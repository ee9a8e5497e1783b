// Tool runs through the shell's own files: KZ_TOOLS.DAT in, KZ_RUNX.BAT and pendingAction out.
#include "shell/tools/tools_state.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "shell/core/fatal_error.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/core/record_file.h"
#include "shell/core/test_shell.h"
#include "shell/tools/system_tools.h"
#include "shell/tools/tool_slots.h"
#include "shell/tools/tools_file.h"

namespace tools {
namespace {

// Writes tool records into KZ_TOOLS.DAT of a test home, runs a tool by name, slot or function key,
// and checks the text left in KZ_RUNX.BAT and the pending action. tool() and line() encode the
// records; toolsFile() puts them behind a version line and opens the file, so it has to come
// before the run. run() goes through runByName() with the fixture's shell and ToolsState.
// TaggedFiles plays the file manager, so a test sets the current file, the tagged files and their
// validity directly.
std::string tool(const std::string& name, uint8_t flags, const std::vector<ToolLine>& lines) {
  std::string r = encodeHeaderLine({name, flags});
  for (const ToolLine& l : lines) r += encodeCommandLine(l);
  return r;
}

// The condition bits are or-ed onto the base byte; with 0 the line carries the bare base, as for
// the copy line that is written for each tagged file.
ToolLine line(char type, std::string text, uint8_t condition = 0) {
  return {static_cast<uint8_t>(kConditionBase | condition), type, std::move(text)};
}

// A file window of tagged files that a run goes through, with CURSOR.TXT under the bar.
struct TaggedFiles : SettingsFileSide {
  using SettingsFileSide::SettingsFileSide;
  std::string currentFileName() override { return current; }
  void setCurrentFileName(std::string s) override { current = std::move(s); }
  // Without tagged files it answers false and leaves `current` on the file under the bar.
  bool beginTagged() override {
    if (tagged.empty()) return false;
    at = 0;
    current = tagged[0];
    return true;
  }
  // Written as at + 1 rather than size() - 1, which would wrap round on an empty list.
  bool lastTagged() override { return at + 1 == tagged.size(); }
  // At the last file both `at` and `current` stay put: with three files `at` goes 0, 1, 2 and the
  // next call answers false.
  bool nextTagged() override {
    if (at + 1 >= tagged.size()) return false;
    current = tagged[++at];
    return true;
  }
  void endTagged() override { current = "CURSOR.TXT"; }
  bool checkCurrentFile() override { return valid; }

  std::vector<std::string> tagged;
  size_t at = 0;
  std::string current = "CURSOR.TXT";
  bool valid = true;
};

// `tools` keeps a reference to `files`, so `files` is declared first and destroyed last. `tagged`
// is only a shorter name for the list inside `files`.
struct ToolRunTest : ::testing::Test, core::testing::TestShell {
  TaggedFiles files{shell};
  ToolsState tools{files};
  std::vector<std::string>& tagged = files.tagged;

  ToolRunTest() {
    home.install('C');
    core::initMenuTexts(shell);
  }
  void toolsFile(const std::string& records) {
    // The length 9 is needed because the version line holds a zero byte: a plain literal would end
    // there and lose the CR LF before the first record.
    home.write("KZ_TOOLS.DAT", std::string(";v3.0 \0\r\n", 9) + records);
    tools.dataFiles.tools = core::openSystemFile(shell, kToolsFileName, dos::Access::ReadWrite);
  }
  RunOutcome run(const std::string& name, RunOptions options = {}) {
    return runByName(shell, tools, name, options);
  }
};

TEST_F(ToolRunTest, TaggedFilesWithOnceFinalAndAlwaysLines) {
  // The lines keep their record order within each file, so for C.TXT the final echo comes before
  // the copy. The D line adds nothing to the batch.
  toolsFile(tool("EACH", kRunForAllTagged,
                 {line('D', "each file"), line('#', "echo once", kOnceForAll), line('#', "echo final %I", kFinalFileOnly),
                  line('#', "copy %I %T")}));
  shell.settings.setTargetDirectory("C:\\BAK");
  tagged = {"A.TXT", "B.TXT", "C.TXT"};
  // The lower-case name still finds the tool EACH.
  RunOutcome out = run("each");
  EXPECT_TRUE(out.launched);
  EXPECT_EQ(shell.run.pendingAction, core::ActRestart);
  EXPECT_EQ(home.read("KZ_RUNX.BAT"),
            "@ECHO off\r\necho once\r\ncopy A.TXT C:\\BAK\r\ncopy B.TXT C:\\BAK\r\necho final C.TXT\r\n"
            "copy C.TXT C:\\BAK\r\n");
  EXPECT_TRUE(home.exists("KZ_INIT1.DAT"));  // saved for the restarted shell
  EXPECT_EQ(files.current, "CURSOR.TXT");
}

TEST_F(ToolRunTest, ImbedDecidesTheMemoryModeAndKLinesReachKeyStuff) {
  toolsFile(tool("TOP", 3, {line('#', "top %I"), line('N', "INNER,%I.BAK")}) +
            tool("INNER", 1, {line('#', "inner %I"), line('K', "ab%%")}) +
            tool("SYS_KEYSTUFF", 3, {line('#', "zephkey %I")}));
  run("TOP");
  EXPECT_EQ(home.read("KZ_RUNX.BAT"),
            "@ECHO off\r\ntop CURSOR.TXT\r\ninner CURSOR.TXT.BAK\r\nzephkey ab\r\n");
  // 3 AND 1: kept in memory and the file window re-read (no COMSPEC here: nothing runs).
  EXPECT_EQ(shell.run.pendingAction, core::ActRefreshFiles);
}

// The batch's programs learn of safety mode, so that its EDIT opens no editor that can
// start a program; outside safety mode they hear nothing of it.
TEST_F(ToolRunTest, InMemoryRunsTellTheirProgramsOfSafetyMode) {
  home.write("comspec", "#!/bin/sh\necho \"[$VORTALIX_SAFETY]\" >> \"$(dirname \"$0\")/seen\"\n");
  // The file has to be executable, since the run starts it as a program.
  std::filesystem::permissions(home.host("comspec"), std::filesystem::perms::owner_all);
  dos::setEnv("COMSPEC", home.host("comspec"));
  toolsFile(tool("T", kSafeTool | 3, {line('#', "x")}));
  shell.settings.setSafetyMode(true);
  run("T");
  shell.settings.setSafetyMode(false);
  run("T");
  EXPECT_EQ(home.read("SEEN"), "[on]\n[]\n");
  EXPECT_FALSE(dos::getEnv(dos::kSafetyModeVariable)) << "the shell keeps it only for the run";
}

// Out of memory the start batch's interpreter runs the batch without the shell: in safety
// mode the batch itself sets the variable for its programs and clears it at its end.
TEST_F(ToolRunTest, BatchesLeftToTheStartBatchSayThemselvesThatSafetyModeIsOn) {
  // The flags lack the 3 used by the in-memory test, so this run ends in a restart.
  toolsFile(tool("T", kSafeTool, {line('#', "edit %I")}));
  shell.settings.setSafetyMode(true);
  run("T");
  EXPECT_EQ(shell.run.pendingAction, core::ActRestart);
  EXPECT_EQ(home.read("KZ_RUNX.BAT"),
            "@ECHO off\r\n@SET VORTALIX_SAFETY=on\r\nedit CURSOR.TXT\r\n@SET VORTALIX_SAFETY=\r\n");
  shell.settings.setSafetyMode(false);
  run("T");
  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO off\r\nedit CURSOR.TXT\r\n");
}

TEST_F(ToolRunTest, AltChoiceNoneAndDebugMode) {
  toolsFile(tool("T", 3, {line('#', "[%I]"), line('#', "two")}));
  shell.settings.setDebug(true);
  console.pushText("N");
  run("T", {.alt = true});
  // Debug mode turns the echo on and puts a PAUSE after each command.
  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO on \r\n[]\r\nPAUSE\r\ntwo\r\nPAUSE\r\n");
  EXPECT_EQ(shell.settings.currentMenu(), core::kMainMenu);  // the choice menu went away
}

TEST_F(ToolRunTest, NothingCollectedLaunchesNothing) {
  toolsFile(tool("QUIET", 0, {line('M', "hello %I")}));
  // Answers the message box of the M line.
  console.pushKey(input::key::Enter);
  EXPECT_FALSE(run("QUIET").launched);
  EXPECT_EQ(shell.run.pendingAction, core::ActNone);
  // The batch file is written even so, with nothing but its echo line.
  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO off\r\n");
}

TEST_F(ToolRunTest, SystemSlotsAndFunctionKeys) {
  toolsFile(tool("SYS_VIEW", 0, {line('#', "zephview %I")}) + tool("MINE", 0, {line('#', "mine")}));
  runSlot(shell, tools, kSlotView);
  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO off\r\nzephview CURSOR.TXT\r\n");
  // Keys count from 0, so 2 is F3.
  shell.settings.setFunctionKeyToolName(2, "MINE");
  runFunctionKey(shell, tools, 2);
  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO off\r\nmine\r\n");
  // The second run kept the batch of the first one under the .BAK name.
  EXPECT_EQ(home.read("KZ_RUNX.BAK"), "@ECHO off\r\nzephview CURSOR.TXT\r\n");
  shell.run.pendingAction = core::ActNone;
  shell.settings.setFunctionKeyToolName(3, "");
  EXPECT_FALSE(runFunctionKey(shell, tools, 3).launched);  // an empty name runs nothing
}

TEST_F(ToolRunTest, EditViewAndPrintNeedAValidCurrentFile) {
  toolsFile(tool("SYS_VIEW", 0, {line('#', "zephview %I")}) + tool("SYS_SHELL", 0, {line('#', "doscmd")}));
  // The same slot is tried again once the file is valid, which shows that the file alone caused
  // the refusal.
  files.valid = false;
  EXPECT_FALSE(runSlot(shell, tools, kSlotView).launched);
  EXPECT_TRUE(runSlot(shell, tools, kSlotShell).launched);  // needs no file
  files.valid = true;
  EXPECT_TRUE(runSlot(shell, tools, kSlotView).launched);
}

TEST_F(ToolRunTest, ContextHelpRunsInMemoryWithTheSection) {
  toolsFile(tool("SYS_HELP", 0, {line('#', "help %U")}));
  tools.secondInput = "old";
  runContextHelp(shell, tools, "2.3 ", false);
  // The section "2.3 " gets "8." in front and loses its trailing blank.
  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO off\r\nhelp 8.2.3\r\n");
  EXPECT_EQ(shell.run.pendingAction, core::ActNone);  // forced into memory
  // %W is emptied, so text from an earlier run does not stay behind.
  EXPECT_EQ(tools.secondInput, "");
}

TEST_F(ToolRunTest, MissingSystemToolsFileIsFatalAndNamed) {
  home.write("KZ_TOOLS.DAT", ";v2.0 x\r\n");
  tools.dataFiles.tools = core::openSystemFile(shell, kToolsFileName, dos::Access::ReadWrite);
  std::string shown;  // the box's text rows when each answer key arrives
  // The boxes are gone once the exception has been caught, so their text is copied while they wait
  // for a key. Clearing first leaves the last box, the fatal message, in `shown`.
  input::setKeyHook([&] {
    shown.clear();
    for (int row = 8; row <= 11; ++row) shown += console.text(row, 24, 31);
  });
  console.pushKey(input::key::Enter);  // "Tool file prior to version 3.0 found. ..."
  console.pushKey(input::key::Enter);  // the fatal message
  EXPECT_THROW(updateSystemTools(shell, tools.dataFiles), core::FatalExit);
  EXPECT_NE(shown.find("kzephtls.sys"), std::string::npos) << shown;
  EXPECT_NE(shown.find("(File was"), std::string::npos) << shown;
  // The hook refers to locals of this test and must be removed before they go out of scope.
  input::setKeyHook(nullptr);
}

}  // namespace
}  // namespace tools
