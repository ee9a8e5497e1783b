// KZ_TOOLS.DAT record operations and the system tools update, on a real home folder.
#include "shell/tools/tools_file.h"

#include <gtest/gtest.h>

#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "shell/core/record_file.h"
#include "shell/core/test_shell.h"
#include "shell/tools/system_tools.h"

namespace tools {
namespace {

// Checks the tool-record functions against files on disk. A test lays down the file with
// openTools, which leaves its handle in shell.files.tools; the functions under test work through
// that handle, and contents() gives the resulting bytes for comparison. Expected records come from
// the same encoders the writers use, so a comparison shows which records are there, in what order
// and with which marker. Prompts are answered by keys queued before the call. The length 9 below
// is needed because the line holds a NUL, at which a plain literal would stop.
const std::string kVersionLine(";v3.0 \0\r\n", 9);

std::string record(const std::string& name, uint8_t flags, const std::vector<ToolLine>& lines,
                   bool live = true) {
  std::string r = encodeHeaderLine({name, flags});
  // The header's second byte is its live marker; a blank there is what markToolDeleted leaves, so
  // live = false builds the expected bytes of a deleted record.
  if (!live) r[1] = ' ';
  for (const ToolLine& l : lines) r += encodeCommandLine(l);
  return r;
}

struct ToolsFileTest : ::testing::Test, core::testing::TestShell {
  DataFiles data;
  void openTools(const std::string& content) {
    home.write("KZ_TOOLS.DAT", content);
    data.tools = core::openSystemFile(shell, kToolsFileName, dos::Access::ReadWrite);
    ASSERT_GE(data.tools, 0);
  }
  std::string contents() {
    core::closeFile(data.tools);
    std::string s = home.read("KZ_TOOLS.DAT");
    data.tools = core::openSystemFile(shell, kToolsFileName, dos::Access::ReadWrite);
    return s;
  }
};

TEST_F(ToolsFileTest, FindsByNameInAnyCaseAndReadsItsLines) {
  openTools(kVersionLine + record("FIRST", 0, {{0x20, 'D', "one"}}) +
            record("Copy Tool", 0x11, {{0x20, 'D', "copies"}, {0x21, '#', "copy %I %T"}}) +
            record("LAST", 0, {{0x20, 'C', "x"}}));
  ToolHeader h;
  std::vector<ToolLine> lines;
  ASSERT_TRUE(loadTool(shell, data, "COPY TOOL", h, lines));
  EXPECT_EQ(h.name, "Copy Tool");
  EXPECT_EQ(h.flags, 0x11);
  ASSERT_EQ(lines.size(), 2u);  // stops at the next header
  EXPECT_EQ(lines[1].text, "copy %I %T");
  EXPECT_EQ(lines[1].condition, 0x21);
  EXPECT_FALSE(loadTool(shell, data, "COPY", h, lines));
  EXPECT_EQ(listTools(shell, data), (std::vector<std::string>{"FIRST", "Copy Tool", "LAST"}));
}

TEST_F(ToolsFileTest, DeleteRenameAndReplace) {
  openTools(kVersionLine + record("A", 0, {{0x20, '#', "a"}}) + record("B", 0, {{0x20, '#', "b"}}));
  EXPECT_TRUE(markToolDeleted(shell, data, "a"));
  EXPECT_EQ(shell.settings.deletedTools(), 1);
  EXPECT_TRUE(renameTool(shell, data, "B", "NEWB"));
  EXPECT_EQ(shell.settings.deletedTools(), 1);
  EXPECT_EQ(listTools(shell, data), std::vector<std::string>{"NEWB"});
  saveTool(shell, data, {"NEWB", 3}, {{0x20, 'M', "changed  "}});
  EXPECT_EQ(contents(), kVersionLine + record("A", 0, {{0x20, '#', "a"}}, false) +
                            record("NEWB", 0, {{0x20, '#', "b"}}, false) +
                            record("NEWB", 3, {{0x20, 'M', "changed"}}));
}

TEST_F(ToolsFileTest, TenthDeletionCompactsAtTheNextAppend) {
  std::string file = kVersionLine;
  for (int i = 0; i < 10; ++i) file += record("T" + std::to_string(i), 0, {{0x20, '#', "x"}});
  openTools(file);
  for (int i = 0; i < 10; ++i) markToolDeleted(shell, data, "T" + std::to_string(i));
  EXPECT_EQ(shell.settings.deletedTools(), 10);
  EXPECT_EQ(listTools(shell, data).size(), 0u);
  EXPECT_GT(contents().size(), kVersionLine.size());  // not compacted yet
  appendTool(shell, data, {"KEPT", 0}, {{0x20, '#', "y"}});
  EXPECT_EQ(shell.settings.deletedTools(), 0);
  EXPECT_EQ(contents(), kVersionLine + record("KEPT", 0, {{0x20, '#', "y"}}));
}

TEST_F(ToolsFileTest, ToolWithAPasswordOpensForEditingOnlyWithIt) {
  openTools(kVersionLine + record("LOCKED", 0, {{0x20, 'D', "d"}, {0x20, 'P', passwordDigestText("key")}}));
  EditedTool tool;
  console.pushText("wrong");
  console.pushKey(input::key::Enter);
  console.pushKey(input::key::Enter);  // "Password is incorrect."
  EXPECT_EQ(loadToolForEditing(shell, data, "locked", tool), EditLoad::Refused);
  console.pushKey(input::key::Esc);
  EXPECT_EQ(loadToolForEditing(shell, data, "locked", tool), EditLoad::Refused);
  console.pushText("KEY");
  console.pushKey(input::key::Enter);
  ASSERT_EQ(loadToolForEditing(shell, data, "locked", tool), EditLoad::Loaded);
  EXPECT_EQ(tool.mode, 'E');
  EXPECT_EQ(tool.lines.size(), 2u);
  EXPECT_EQ(loadToolForEditing(shell, data, "none", tool), EditLoad::NotFound);
}

TEST_F(ToolsFileTest, PasswordIsNeverShownWhileTyped) {
  openTools(kVersionLine + record("LOCKED", 0, {{0x20, 'P', passwordDigestText("topsecret")}}));
  std::string screenAtEnter;
  input::setKeyHook([&] {
    screenAtEnter.clear();
    for (int row = 0; row < 25; ++row) screenAtEnter += console.rowText(row);
  });
  console.pushText("topsecret");
  console.pushKey(input::key::Enter);
  EditedTool tool;
  EXPECT_EQ(loadToolForEditing(shell, data, "LOCKED", tool), EditLoad::Loaded);
  input::setKeyHook(nullptr);
  EXPECT_EQ(screenAtEnter.find("topsecret"), std::string::npos);
  EXPECT_NE(screenAtEnter.find("*********"), std::string::npos);
}

TEST_F(ToolsFileTest, NameChecks) {
  // A name of blanks alone counts as no name, and the SYS_ prefix is recognised in any case.
  EXPECT_EQ(newToolNameProblem("   "), "You must supply a tool name.");
  EXPECT_EQ(newToolNameProblem("sys_mine"),
            "You may not create new System Tools (all tools begining with SYS_ are system tools).");
  EXPECT_FALSE(newToolNameProblem("MINE"));
  EXPECT_TRUE(changeToolNameProblem("Sys_Edit"));
  EXPECT_FALSE(changeToolNameProblem("EDIT"));
}

TEST_F(ToolsFileTest, ImportBatchFile) {
  std::string longLine(140, 'L');
  home.write("RUN.BAT", "@echo off\r\n" + longLine + "\r\ncd \\\n");
  std::vector<ToolLine> lines;
  EXPECT_EQ(importBatchFile("C:\\RUN.BAT", lines), ImportResult::Ok);
  // One line, then 140 characters split as 132 + 8, then "cd \": four in all. The last line ends
  // in a lone LF, which does not become part of its text.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].text, std::string(132, 'L'));
  EXPECT_EQ(lines[2].text, std::string(8, 'L'));
  EXPECT_EQ(lines[3].text, "cd \\");
  EXPECT_EQ(lines[0].type, '#');

  std::string many;
  for (int i = 0; i < 21; ++i) many += "rem " + std::to_string(i) + "\r\n";
  home.write("MANY.BAT", many);
  EXPECT_EQ(importBatchFile("C:\\MANY.BAT", lines), ImportResult::TooManyLines);
  // The first 20 of the 21 lines are still handed back along with the error.
  EXPECT_EQ(lines.size(), 20u);
  EXPECT_EQ(importBatchFile("C:\\NONE.BAT", lines), ImportResult::CannotOpen);
}

TEST_F(ToolsFileTest, CurrentToolsFileIsLeftAlone) {
  openTools(kVersionLine + record("SYS_VIEW", 0, {{0x20, '#', "old"}}));
  updateSystemTools(shell, data);  // no kzephtls.sys: it is not even opened
  EXPECT_EQ(contents(), kVersionLine + record("SYS_VIEW", 0, {{0x20, '#', "old"}}));
}

TEST_F(ToolsFileTest, OlderToolsFileGetsTheNewSystemTools) {
  std::string oldVersion = ";v3# x\r\n";  // "3#": updated without the message
  openTools(oldVersion + record("SYS_VIEW", 0, {{0x20, '#', "old view"}}) +
            record("MINE", 0, {{0x20, '#', "mine"}}) + record("sys_edit", 0, {{0x20, '#', "old edit"}}));
  std::string fresh = record("SYS_VIEW", 3, {{0x20, '#', "new view"}}) +
                      record("SYS_EDIT", 3, {{0x20, '#', "new edit"}});
  home.write("KZEPHTLS.SYS", "skipped first line\r\n" + fresh);
  updateSystemTools(shell, data);
  std::string after = contents();
  EXPECT_EQ(after.substr(0, 7), std::string(";v3.0 \0", 7));
  EXPECT_EQ(listTools(shell, data), (std::vector<std::string>{"MINE", "SYS_VIEW", "SYS_EDIT"}));
  ToolHeader h;
  std::vector<ToolLine> lines;
  ASSERT_TRUE(loadTool(shell, data, "SYS_VIEW", h, lines));
  EXPECT_EQ(lines.at(0).text, "new view");
  EXPECT_EQ(console.rowText(8).find("Tool file prior"), std::string::npos);
}

TEST_F(ToolsFileTest, EmptyToolsFileGetsAVersionLineInFront) {
  openTools("");
  home.write("KZEPHTLS.SYS", "first\r\n" + record("SYS_RUN", 3, {{0x20, '#', "run"}}));
  console.pushKey(input::key::Enter);  // the old-file message
  updateSystemTools(shell, data);
  EXPECT_EQ(contents(), kVersionLine + record("SYS_RUN", 3, {{0x20, '#', "run"}}));
}

TEST(HelpSection, ForMenusAndTheToolEditor) {
  // A menu's section number gets "8." in front and the tool editor's gets "12."; trailing blanks
  // are kept, and a text that is no number, such as "& Sy", comes back unchanged.
  EXPECT_EQ(helpSection("2.3 ", false), "8.2.3 ");
  EXPECT_EQ(helpSection("& Sy", false), "& Sy");
  EXPECT_EQ(helpSection("3   ", true), "12.3   ");
}

}  // namespace
}  // namespace tools
