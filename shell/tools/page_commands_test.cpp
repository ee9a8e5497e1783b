// The page menu's commands on the headless screen with real data files.
#include "shell/tools/page_commands.h"

#include <gtest/gtest.h>

#include "platform/pc/headless_console.h"
#include "shell/core/record_file.h"
#include "shell/core/test_shell.h"
#include "shell/core/main_screen.h"
#include "shell/tools/page_window.h"
#include "shell/tools/tools_file.h"

namespace tools {
namespace {

using input::key::Down;
using input::key::Enter;
using input::key::Esc;
using input::key::Up;

// Runs the page commands against real KZ_PAGES.DAT and KZ_TOOLS.DAT files in a test home and
// checks the references in memory, the files and the pending action. The commands read their
// answers from the console, so each test queues its keys first, in the order the boxes ask for
// them. TestShell is a base class so that shell exists before files and tools, which are built on
// it in that order.
struct PageCommandsTest : ::testing::Test, core::testing::TestShell {
  SettingsFileSide files{shell};
  ToolsState tools{files};
  PageCommandsTest() {
    // newPage and deletePage end by running SYS_CHANGE, so the tools file must hold it; its one
    // line shows up in the batch file.
    std::string change = encodeHeaderLine({"SYS_CHANGE", 0}) + encodeCommandLine({0x20, '#', "rem change"});
    // The length is given because the text holds a zero byte: without the 9 the string would end
    // after the first six characters.
    home.write("KZ_TOOLS.DAT", std::string(";v3.0 \0\r\n", 9) + change);
    home.write("KZ_PAGES.DAT", encodePageRecord("Main", {{'A', "ONE"}, {'B', "TWO"}, {'C', "THREE"}}));
    tools.dataFiles.tools = core::openSystemFile(shell, kToolsFileName, dos::Access::ReadWrite);
    tools.dataFiles.pages = core::openSystemFile(shell, kPagesFileName, dos::Access::ReadWrite);
    loadPageList(shell, tools.dataFiles, tools.pages);
    // Needs the list loaded before it, as the page is picked from the names by the page window's
    // index.
    loadCurrentPage(shell, tools.dataFiles, tools.pages);
    // The reference commands refuse to work from any other window.
    shell.settings.setCurrentWindow(core::kToolsOnPageWindow);
  }
  std::vector<std::string> refNames() {
    std::vector<std::string> names;
    for (const auto& r : tools.pages.refs) names.push_back(r.name);
    return names;
  }
};

TEST_F(PageCommandsTest, NewPageCopiesAndRestartsThroughSysChange) {
  console.pushText("main");
  console.pushKey(Enter);  // differs only in case: refused
  console.pushKey(Enter);  // the refusal
  newPage(shell, tools);
  EXPECT_EQ(shell.run.pendingAction, core::ActNone);

  console.pushText("Utils");
  console.pushKey(Enter);
  // In lower case and without Enter: the question takes a single key, and the answer still counts
  // as Y.
  console.pushText("y");
  newPage(shell, tools);
  EXPECT_EQ(shell.run.pendingAction, core::ActRestart);
  EXPECT_TRUE(pageExists(shell, tools.dataFiles, "UTILS"));
  // The first line opens the batch and the second is SYS_CHANGE's own, which shows that the tool
  // ran.
  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO off\r\nrem change\r\n");
  shell.window(core::kPagesWindow).currentIndex = 1;
  loadPageList(shell, tools.dataFiles, tools.pages);
  EXPECT_EQ(tools.pages.names, (std::vector<std::string>{"Main", "Utils"}));
  // The second name is "Utils", so the references checked next are the copies and not those of
  // "Main".
  shell.window(core::kPagesWindow).currentIndex = 2;
  loadCurrentPage(shell, tools.dataFiles, tools.pages);
  EXPECT_EQ(refNames(), (std::vector<std::string>{"ONE", "TWO", "THREE"}));
}

TEST_F(PageCommandsTest, BlankNameCancels) {
  // Trimmed to nothing, the name ends the command before any page is written or a restart asked
  // for.
  console.pushText("   ");
  console.pushKey(Enter);
  newPage(shell, tools);
  EXPECT_EQ(shell.run.pendingAction, core::ActNone);
}

TEST_F(PageCommandsTest, ReferenceCommands) {
  shell.window(core::kToolsOnPageWindow).currentIndex = 1;
  // This first Down also closes the move box. From ONE, TWO, THREE the keys give TWO ONE THREE,
  // then TWO THREE ONE, then TWO ONE THREE, and 'x' ends the mode with index 2 selected.
  console.pushKey(Down);
  console.pushKey(Down);
  console.pushKey(Up);
  console.pushKey('x');
  moveReference(shell, tools);
  EXPECT_EQ(refNames(), (std::vector<std::string>{"TWO", "ONE", "THREE"}));
  EXPECT_TRUE(tools.pages.modified);

  removeReference(shell, tools);  // "ONE", the second
  EXPECT_EQ(refNames(), (std::vector<std::string>{"TWO", "THREE"}));

  sortPageReferences(shell, tools);
  EXPECT_EQ(refNames(), (std::vector<std::string>{"THREE", "TWO"}));

  // Append: a name, then a hotkey that is refused once.
  console.pushText("NEW TOOL");
  console.pushKey(Enter);
  console.pushText("1");
  console.pushKey(Enter);
  console.pushKey(Enter);  // "Valid hotkeys are <A-Z,space>!"
  console.pushKey(input::key::Backspace);
  console.pushText("q");
  console.pushKey(Enter);
  appendReference(shell, tools);
  ASSERT_EQ(tools.pages.refs.size(), 3u);
  EXPECT_EQ(tools.pages.refs[2].name, "NEW TOOL");
  EXPECT_EQ(tools.pages.refs[2].hotkey, 'Q');

  writePageIfModified(shell, tools.dataFiles, tools.pages);
  // Emptied so that the names checked below can only come from the file.
  tools.pages.refs.clear();
  loadCurrentPage(shell, tools.dataFiles, tools.pages);
  EXPECT_EQ(refNames(), (std::vector<std::string>{"THREE", "TWO", "NEW TOOL"}));
}

TEST_F(PageCommandsTest, WindowShowsThePageNameAndHotkeysInTheHotkeyCase) {
  installPageWindows(shell, tools);
  core::paintMainScreen(shell);
  core::WindowRecord& w = shell.window(core::kToolsOnPageWindow);
  core::drawWindow(shell, w, core::RedrawContents);
  EXPECT_EQ(console.video().readText(4, 12, 8), "Main    ");
  // Sixteen columns hold the hotkey, a blank and the name padded to 14.
  EXPECT_EQ(console.video().readText(5, 11, 16), "A ONE           ");
  shell.settings.setHotkeyCase('A');  // plain letters run tools: hotkeys shown in lower case
  core::drawWindow(shell, w, core::RedrawContents);
  EXPECT_EQ(console.video().readText(6, 11, 16), "b TWO           ");
}

TEST_F(PageCommandsTest, OutsideTheToolWindow) {
  shell.settings.setCurrentWindow(core::kFilesWindow);
  // Answers the refusal box, the only one shown, as the command returns before it touches the
  // references.
  console.pushKey(Enter);
  removeReference(shell, tools);
  EXPECT_EQ(tools.pages.refs.size(), 3u);
  EXPECT_FALSE(tools.pages.modified);
}

TEST_F(PageCommandsTest, FullPage) {
  // Sixteen references fill a page on this screen. They are put in directly, so the one key queued
  // is for the "already full" box and no name is asked for.
  tools.pages.refs.assign(16, {'A', "X"});
  console.pushKey(Enter);
  appendReference(shell, tools);
  EXPECT_EQ(tools.pages.refs.size(), 16u);
}

TEST_F(PageCommandsTest, DeletePage) {
  // Esc at the confirmation must leave the page in the file; the same command is then run again
  // and confirmed.
  console.pushKey(Esc);
  deletePage(shell, tools);
  EXPECT_TRUE(pageExists(shell, tools.dataFiles, "Main"));
  console.pushKey(Enter);
  deletePage(shell, tools);
  EXPECT_FALSE(pageExists(shell, tools.dataFiles, "Main"));
  EXPECT_EQ(shell.run.pendingAction, core::ActRestart);
  // One and not two: the cancelled attempt is not counted.
  EXPECT_EQ(shell.settings.deletedPages(), 1);
}

}  // namespace
}  // namespace tools
