// Tests for the main key handler: key routes, the safety filter, freeze rule, "*" prompts.
#include "shell/app/key_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "shell/app/menu_commands.h"
#include "shell/app/startup.h"
#include "shell/app/test_file_manager.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/core/test_home.h"
#include "shell/tools/page_record.h"
#include "shell/tools/tool_editor.h"

namespace app {

using namespace core;
namespace {

using input::kAlt;
using input::kCtrl;
using input::kLeftShift;

// Checks the order of the rules in classifyKey: Ctrl, Alt and extended codes go to the tool
// hotkeys first, then letters depend on mode and Shift, and the remaining keys belong to the menu
// in either mode.
TEST(ClassifyKey, LettersFollowTheHotkeyModeAndShift) {
  struct Case {
    char mode;
    uint16_t key;
    uint8_t shift;
    uint8_t menu;
    bool single;
    KeyRoute route;
  };
  const Case cases[] = {
      {'a', 'c', 0, 0, false, KeyRoute::Command},       {'a', 'C', kLeftShift, 0, false, KeyRoute::ToolHotkey},
      {'A', 'c', 0, 0, false, KeyRoute::ToolHotkey},    {'A', 'C', kLeftShift, 0, false, KeyRoute::Command},
      {'a', 'c', kAlt, 0, false, KeyRoute::ToolHotkey}, {'A', 'c', kAlt, 0, false, KeyRoute::ToolHotkey},
      {'a', 'c', kCtrl, 0, false, KeyRoute::ToolHotkey}, {'a', input::key::F1, 0, 0, false, KeyRoute::ToolHotkey},
      {'a', '?', kLeftShift, 0, false, KeyRoute::Command}, {'A', '1', 0, 0, false, KeyRoute::Command},
      {'a', 'C', kLeftShift, 9, false, KeyRoute::Command},  // choice menus take letters
      {'A', 'n', 0, 12, false, KeyRoute::Command},
      {'a', 'C', kLeftShift, 0, true, KeyRoute::Command},   // single-window mode
      {'a', input::key::Enter, 0, 0, false, KeyRoute::Command},
  };
  Shell shell;
  // One Shell serves all cases, so each sets the mode, menu and window flag anew and nothing
  // carries over from the case before.
  for (const Case& c : cases) {
    shell.settings.setHotkeyCase(c.mode);
    shell.settings.setCurrentMenu(c.menu);
    shell.menu.singleWindowMode = c.single;
    EXPECT_EQ(classifyKey(shell, {c.key, c.shift}), c.route) << c.mode << " " << c.key << " " << int(c.shift);
  }
}

TEST(SafetyMask, DeniesExactlyTheListedKeys) {
  struct Case {
    size_t menu;
    std::string_view denied;
  };
  const Case cases[] = {
      {kMainMenu, "CM*DRAZY\t"}, {kSystemMenu, "*DJIBRLY\t"}, {kPageMenu, "NDMAREKS\t"},
      {kToolMenu, "LNYI*\t"},    {kDirectoryMenu, "NEFKR1234\t"}, {kMoreFileMenu, "*UA?\t"},
      {kFunctionKeyMenu, "*"},
  };
  for (const Case& c : cases) {
    const std::string_view keys = kMenus[c.menu].keys;
    for (size_t at = 0; at < keys.size(); ++at) {
      // Only the first 32 positions of a key list can be denied. A listed key standing at position
      // 32 or later is expected to be allowed, and a key that occurs twice is judged at each
      // position.
      const bool denied = at <= 31 && c.denied.find(keys[at]) != std::string_view::npos;
      EXPECT_EQ(safetyAllows(c.menu, at), !denied) << "menu " << c.menu << " key " << int(keys[at]);
    }
  }
  // The Copy To menu has no denied keys, so each position must pass.
  for (size_t at = 0; at < kMenus[kCopyToMenu].keys.size(); ++at) EXPECT_TRUE(safetyAllows(kCopyToMenu, at));
}

// Each key of a menu's key list has exactly one row, and no row has a key the menu lacks
// (menu 8 adds its edit key).
TEST(MenuHandlers, OneRowPerKeyOfEveryMenu) {
  for (size_t m = 0; m < kMenus.size(); ++m) {
    std::string rows;
    if (m == kToolEditorMenu) {
      // The tool editor's commands are kept with the editor rather than in the menuCommands
      // tables, so its keys are asked for there.
      rows = tools::toolEditorCommandKeys();
    } else {
      for (const MenuCommand<App>& row : menuCommands(m)) {
        EXPECT_NE(row.run, nullptr) << "menu " << m << " key " << int(row.key);
        rows += row.key;
      }
    }
    std::string keys(kMenus[m].keys);
    if (m == kToolEditorMenu) keys += kToolEditorEditKey;
    std::sort(keys.begin(), keys.end());
    // A key list may repeat a character, such as the '*' before several digits, so repeats are
    // dropped; sorting first puts them side by side, which unique needs. The rows keep their
    // repeats, so a key with two rows makes the comparison fail.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, keys) << "menu " << m;
  }
}

// The program's file manager, but its menu commands are only written down.
struct CommandLog : testing::ForwardingFileManager {
  using ForwardingFileManager::ForwardingFileManager;
  // Recording in place of forwarding lets the tests press Delete or Move without touching files or
  // opening the file manager's prompts.
  void command(FileCommand c, uint16_t, uint8_t) override { commands.push_back(c); }
  std::vector<FileCommand> commands;
};

// Members are built in the order they are declared: the console must exist before App, and fileLog
// wraps app.files, so it has to follow app. fileCommands is only a shorter name for the log inside
// fileLog.
struct KeyHandlerTest : ::testing::Test {
  core::testing::TestHome home;
  pc::HeadlessConsole console;
  App app;
  std::vector<std::string> boxes;  // the box's first line whenever a key arrived
  CommandLog fileLog{app.files};
  std::vector<FileCommand>& fileCommands = fileLog.commands;

  KeyHandlerTest() {
    home.install();
    // Replaces the file manager the shell uses, so file commands from the menus end up in the log.
    app.shell.setFileManager(&fileLog);
    // Reads 31 columns of the row where a message box has its first line, so expected strings are
    // padded with blanks to 31: "The operation you selected is" has 29 characters and gets two.
    input::setKeyHook([this] { boxes.push_back(screen::video().readText(8, 24, 31)); });
    startUp(app, std::nullopt);
    // Drops whatever startup recorded, so that the counts in the tests begin at zero.
    boxes.clear();
  }
  // Passes the key straight to the handler, not through the console queue. Answers to boxes must
  // therefore be queued with pushKey before the press, and boxes gets an entry only for keys read
  // while the handler runs.
  void press(uint16_t key, uint8_t shift = 0) { handleKey(app, {key, shift}); }
  size_t menu() const { return app.shell.settings.currentMenu(); }
};

// Each file key's row reaches the file manager with its own command.
TEST_F(KeyHandlerTest, FileKeysReachTheirFileCommands) {
  const struct {
    size_t menu;
    uint16_t key;
    FileCommand command;
  } cases[] = {
      {kMainMenu, 'c', FileCommand::Copy},
      {kMainMenu, 'm', FileCommand::Move},
      {kMainMenu, 'd', FileCommand::Delete},
      {kMainMenu, 'r', FileCommand::Rename},
      {kMainMenu, 'w', FileCommand::Swap},
      {kMainMenu, '/', FileCommand::ChooseDrive},
      {kDirectoryMenu, 'n', FileCommand::NewDirectory},
      {kDirectoryMenu, 'e', FileCommand::EmptyDirectory},
      {kDirectoryMenu, 'f', FileCommand::RemoveFiles},
      {kDirectoryMenu, 'k', FileCommand::KillDirectory},
      {kDirectoryMenu, 'r', FileCommand::RenameDirectory},
      {kDirectoryMenu, '1', FileCommand::CopyFullTree},
      {kDirectoryMenu, '2', FileCommand::CopyFullTreeFiles},
      {kDirectoryMenu, '3', FileCommand::CopyVisibleTree},
      {kDirectoryMenu, '4', FileCommand::CopyVisibleTreeFiles},
      {kDirectoryMenu, 'j', FileCommand::Jump},
      {kCopyToMenu, 's', FileCommand::DestinationSelected},
      {kCopyToMenu, 't', FileCommand::DestinationTarget},
      {kCopyToMenu, 'b', FileCommand::DestinationBookmark},
      {kCopyToMenu, 'r', FileCommand::DestinationRoot},
      {kAttributeMenu, 'h', FileCommand::Attribute},
  };
  for (const auto& c : cases) {
    // Selected again for each case, because a key in an unfrozen submenu may have sent the shell
    // back to the main menu.
    selectMenu(app.shell, c.menu);
    fileCommands.clear();
    press(c.key);
    // Comparing the whole list also catches a key that sends its command twice or sends a second
    // one.
    EXPECT_EQ(fileCommands, std::vector<FileCommand>{c.command}) << "menu " << c.menu << " key " << char(c.key);
  }
}

TEST_F(KeyHandlerTest, SafetyModeRefusesDeniedCommandsOnly) {
  app.shell.settings.setSafetyMode(true);
  // Queued before the press because the refusal box reads its key inside handleKey.
  console.pushKey(input::key::Enter);
  press('c');
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "The operation you selected is  ");
  EXPECT_TRUE(fileCommands.empty());
  press('b');
  EXPECT_EQ(fileCommands, std::vector<FileCommand>{FileCommand::Bookmark}) << "bookmarks are allowed";

  // The same '?' is accepted in other menus, which shows that the filter depends on the menu as
  // well as on the key.
  selectMenu(app.shell, kMoreFileMenu);
  console.pushKey(input::key::Enter);
  press('?');
  EXPECT_EQ(boxes.back(), "The operation you selected is  ") << "help is refused in the More File menu";

  selectMenu(app.shell, kFunctionKeyMenu);
  boxes.clear();
  console.pushKey(input::key::Esc);  // closes the command line Tab opens
  // The box count alone cannot tell a refusal from the command line, as either reads one key; the
  // text on the screen decides.
  press(input::key::Tab);
  ASSERT_EQ(boxes.size(), 1u) << "Tab is allowed in the function-key menu: the command line reads the Esc";
  EXPECT_NE(boxes[0], "The operation you selected is  ");
}

TEST_F(KeyHandlerTest, UnfrozenSubmenuReturnsToMainAfterOneCommand) {
  // Opening the submenu is itself a handled command, yet the freeze rule must not close it again
  // at once.
  press('s');
  EXPECT_EQ(menu(), kSystemMenu);
  EXPECT_EQ(app.shell.video().readText(1, 53, 9), "  freeze ");
  console.pushKey(input::key::Esc);
  // '?' and Tab are both in kFreezeStays, so the submenu survives them. The 'p' further down is
  // not, and ends the visit.
  press('?');  // help prompt, cancelled: "?" keeps the menu
  EXPECT_EQ(menu(), kSystemMenu);
  console.pushKey(input::key::Esc);  // the command line, left at once
  press(input::key::Tab);
  EXPECT_EQ(menu(), kSystemMenu);
  console.pushKey(input::key::Enter);
  press('p');
  EXPECT_EQ(boxes.back(), "The Page up/down keys will now ");
  EXPECT_EQ(menu(), kMainMenu);
  EXPECT_TRUE(app.shell.settings.pageScroll());
}

TEST_F(KeyHandlerTest, FreezeKeyFlipsTheMenuAndItsLabel) {
  press('s');
  press('z');
  EXPECT_TRUE(app.shell.settings.menuFrozen(kSystemMenu));
  EXPECT_EQ(app.shell.video().readText(1, 53, 9), "unfreeze ");
  // 'k' is not one of the keys that keep a menu open, so only the freeze set by 'z' can hold the
  // System menu here.
  press('k');
  EXPECT_EQ(menu(), kSystemMenu) << "a frozen menu stays";
  press('z');
  EXPECT_FALSE(app.shell.settings.menuFrozen(kSystemMenu));
  EXPECT_EQ(app.shell.video().readText(1, 53, 9), "  freeze ");
}

TEST_F(KeyHandlerTest, HotkeyCaseFlipSwapsCommandsAndToolHotkeys) {
  // '-' is no letter, so it reaches the menu in both modes; that also makes it usable to switch
  // back.
  press('-');
  EXPECT_EQ(app.shell.settings.hotkeyCase(), 'A');
  EXPECT_EQ(app.shell.video().readText(0, 10, 4), "Copy");
  // The page has no tool with this hotkey, so the key does nothing at all; the point is that Copy
  // is not reached.
  press('c');
  EXPECT_TRUE(fileCommands.empty()) << "a plain letter is now a tool hotkey";
  press('C', kLeftShift);
  EXPECT_EQ(fileCommands, std::vector<FileCommand>{FileCommand::Copy});
}

TEST_F(KeyHandlerTest, SystemToolPromptAcceptsOnlyStarredCommands) {
  // The first key answers the prompt and the Enter closes the error box, hence two entries in
  // boxes: the prompt, then the refusal.
  console.pushKey('c');
  console.pushKey(input::key::Enter);
  press('*');
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "Hotkey entered is invalid, or  ");
  EXPECT_TRUE(fileCommands.empty()) << "c was an answer, not a command";

  boxes.clear();
  console.pushKey('e');
  console.pushKey(input::key::Enter);
  press('*');
  ASSERT_EQ(boxes.size(), 2u);
  // Here the answer is accepted and 'e' is dispatched again in edit mode, so the second box comes
  // from the tool editor. The tool is absent from the test home, and the message names which one
  // was looked for.
  EXPECT_EQ(boxes[1], "Tool 'SYS_EDIT'       could    ") << "e has a system tool: the editor looks for it";
  EXPECT_FALSE(app.shell.menu.editMode) << "cleared at the end of the key";
}

TEST_F(KeyHandlerTest, AssociateEditsTheToolThatEnterOnAFileRuns) {
  selectMenu(app.shell, kMoreFileMenu);
  console.pushKey(input::key::Enter);
  press('a');
  ASSERT_FALSE(boxes.empty());
  // The missing tool's name in the message is the evidence: it is the tool behind kSlotRun, the
  // slot that Enter on a file uses.
  EXPECT_EQ(boxes[0], "Tool 'SYS_RUN'        could    ") << "the editor looks for SYS_RUN";
  EXPECT_TRUE(fileCommands.empty());
}

TEST_F(KeyHandlerTest, FunctionKeyEditChangesOnlyThatLabel) {
  selectMenu(app.shell, kFunctionKeyMenu);
  console.pushKey('4');
  // Ctrl+End clears the old label from the input field, so the typed text replaces it. The tool
  // name that follows needs none, since F4 starts with an empty one.
  console.pushKey(input::key::CtrlEnd);
  console.pushText("Backup");
  console.pushKey(input::key::Enter);
  console.pushText("BACKUP");
  console.pushKey(input::key::Enter);
  press('*');
  EXPECT_EQ(app.shell.video().readText(0, 54, 25), "*F4:Backup        ? <esc>");
  EXPECT_EQ(app.shell.settings.functionKeyToolName(3), "BACKUP");
  const std::string text = app.shell.settings.functionKeyMenuText();
  // F4's slot starts at 3 * 19 = 57. The 33 characters are the 5-character key mark, the
  // 14-character label and the 14-character help item between F4 and F5, which must not move.
  EXPECT_EQ(text.substr(57, 33), "*F^4:Backup        ^? ^<^e^s^c^>!");
  EXPECT_EQ(text.substr(text.size() - 9), "unfree~ze");

  console.pushKey('8');
  console.pushKey(input::key::CtrlEnd);
  console.pushText("Last");
  console.pushKey(input::key::Enter);
  // This Enter accepts the tool name as it stands, so only the label changes.
  console.pushKey(input::key::Enter);
  press('*');
  const std::string after = app.shell.settings.functionKeyMenuText();
  // F8's label starts at 7 * 19 + 14 + 5 = 152. Its 14 characters end at 166, and the 9 of the
  // freeze item bring the text to 175, the most the field can hold beside its zero.
  EXPECT_EQ(after.substr(152, 23), "Last          unfree~ze") << "F8's label, then the freeze item";
  EXPECT_EQ(after.substr(0, 152), text.substr(0, 152)) << "nothing before F8's label changed";

  // The prompt takes 1 to 8 only, so 9 opens the error box, which the queued Enter closes.
  console.pushKey('9');
  console.pushKey(input::key::Enter);
  press('*');
  EXPECT_EQ(boxes.back(), "You entered an invalid         ");
}

TEST(FunctionKeyEdit, ShortMenuTextFromADamagedSettingsFile) {
  struct Case {
    size_t cut;  // where a zero ends the stored menu text
    char key;
  };
  // The cuts cover the different places a text can end: 0x64 (100) lies before F8's label at 152
  // but after F4's at 62 to 75; 0 leaves no text; 155 falls inside F8's label; 20 comes just after
  // F1's, which ends at 18.
  const Case cases[] = {{0x64, '8'}, {0x64, '4'}, {0, '1'}, {155, '8'}, {20, '1'}};
  for (const Case& c : cases) {
    core::testing::TestHome home;
    home.install();
    std::string file = home.read("KZ_INIT1.DAT");
    // The menu text is the first field of the file, so a position in the text is also the file
    // offset.
    file[c.cut] = 0;
    home.write("KZ_INIT1.DAT", file);
    pc::HeadlessConsole console;
    App app;
    startUp(app, std::nullopt);
    selectMenu(app.shell, kFunctionKeyMenu);
    console.pushKey(uint16_t(c.key));
    console.pushKey(input::key::CtrlEnd);
    console.pushText("New");
    console.pushKey(input::key::Enter);
    // F1 already has a tool name in the initial settings, so the field is cleared before typing.
    console.pushKey(input::key::CtrlEnd);
    console.pushText("NEWTOOL");
    console.pushKey(input::key::Enter);
    handleKey(app, {'*', 0});
    const size_t n = size_t(c.key - '1');
    // Works out the label position separately from the editor's own function: for key 8 it is 7 *
    // 19 + 14 + 5 = 152.
    const size_t at = n * 19 + (n >= 4 ? 14 : 0) + 5;
    const std::string text = app.shell.settings.functionKeyMenuText();
    // Only text before both the cut and the label can be compared with the file. Between a cut at
    // 100 and F8's label at 152, the editor fills in blanks.
    EXPECT_EQ(text.substr(0, std::min(c.cut, at)), file.substr(0, std::min(c.cut, at))) << c.cut << " " << c.key;
    // Stops the test here if the text is too short, since substr would throw when at lies beyond
    // the end.
    ASSERT_GE(text.size(), at + 14) << c.cut << " " << c.key;
    EXPECT_EQ(text.substr(at, 14), "New           ") << c.cut << " " << c.key;
    EXPECT_EQ(app.shell.settings.functionKeyToolName(n), "NEWTOOL") << c.cut << " " << c.key;
  }
}

TEST(ToolHotkeys, ShiftOrAltLetterRunsThePagesTool) {
  core::testing::TestHome home;
  home.install();
  // Puts one tool reference with hotkey C on the page; the tool itself is left undefined.
  home.write("KZ_PAGES.DAT", tools::encodePageRecord("MAIN", {{'C', "COPYTOOL"}}));
  pc::HeadlessConsole console;
  App app;
  std::vector<std::string> boxes, menuRows;
  // The hook captures local vectors by reference, so it may only run while this test's variables
  // exist.
  input::setKeyHook([&] {
    boxes.push_back(screen::video().readText(8, 24, 14));
    menuRows.push_back(screen::video().readText(0, 0, 29));
  });
  startUp(app, std::nullopt);
  ASSERT_EQ(app.tools.pages.refs.size(), 1u);
  // The tools file has no such tool: the engine says so, which shows the hotkey reached it.
  console.pushKey(input::key::Enter);
  handleKey(app, {'C', kLeftShift});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Tool 'COPYTOOL");
  // Alt+letter, either way the terminal reports it, first asks for the tool's input.
  for (uint16_t key : {uint16_t('c'), input::extended(input::letterScanCode('c'))}) {
    menuRows.clear();
    // Esc leaves the input prompt, so the tool is not run and the loop can try the other key form.
    console.pushKey(input::key::Esc);
    handleKey(app, {key, kAlt});
    // Checked with ASSERT because the next line reads element 0, which an empty vector does not
    // have.
    ASSERT_FALSE(menuRows.empty()) << key;
    EXPECT_EQ(menuRows[0], "Enter desired input for tool:") << key;
  }
  boxes.clear();
  // Without a matching reference runHotkey returns false, and otherKey has nothing to do for a
  // plain letter.
  handleKey(app, {'D', kLeftShift});
  EXPECT_TRUE(boxes.empty()) << "no tool has hotkey D";
}

TEST(ToolHotkeys, AltEnterInToolsOnPageAsksForTheInput) {
  core::testing::TestHome home;
  home.install();
  home.write("KZ_PAGES.DAT", tools::encodePageRecord("MAIN", {{'C', "COPYTOOL"}}));
  pc::HeadlessConsole console;
  App app;
  std::vector<std::string> menuRows;
  input::setKeyHook([&] { menuRows.push_back(screen::video().readText(0, 0, 29)); });
  startUp(app, std::nullopt);
  // Enter acts on the current window, so the tools window has to be current for the tool to be
  // run.
  app.shell.settings.setCurrentWindow(kToolsOnPageWindow);
  // Terminals report it as the Enter character or as Enter's scan code, both with Alt.
  for (uint16_t key : {uint16_t(input::key::Enter), input::extended(0x1C)}) {
    menuRows.clear();
    console.pushKey(input::key::Esc);
    handleKey(app, {key, kAlt});
    ASSERT_FALSE(menuRows.empty()) << key;
    EXPECT_EQ(menuRows[0], "Enter desired input for tool:") << key;
  }
}

TEST(HotkeyCase, UpperModeKeepsTheFunctionKeyMenuAcrossARestart) {
  core::testing::TestHome home;
  home.install();
  pc::HeadlessConsole console;
  {
    App app;
    startUp(app, std::nullopt);
    handleKey(app, {'-', 0});
    // In upper mode a shifted letter is the command, so Exit needs Shift here.
    handleKey(app, {'X', kLeftShift});  // exit, in upper mode
    ASSERT_EQ(app.shell.run.pendingAction, ActQuit);
  }
  // The first App is gone by now; this one can know the mode only from the files the exit left in
  // the test home.
  App app;
  startUp(app, std::nullopt);
  EXPECT_EQ(app.shell.settings.hotkeyCase(), 'A');
  selectMenu(app.shell, kFunctionKeyMenu);
  const std::string& text = app.shell.menu.texts[kFunctionKeyMenu];
  // The capital Z was saved with the text. Had startup flipped the case again, the text would end
  // in "ze" although the mode is 'A'.
  EXPECT_EQ(text.substr(text.size() - 9), "unfree~Ze") << "flipped once, when '-' was pressed";
  EXPECT_EQ(app.shell.video().readText(1, 72, 8), "unfreeZe");
}

TEST_F(KeyHandlerTest, ExitSavesTheMainMenuAndQuits) {
  press('s');
  // The System menu starts unfrozen (its flag is 0 in the initial settings), so this press is what
  // sets the flag checked at the end.
  press('z');
  press(input::key::Esc);
  EXPECT_EQ(menu(), kMainMenu);
  press('x');
  EXPECT_EQ(app.shell.run.pendingAction, ActQuit);
  const std::string saved = home.read("KZ_INIT1.DAT");
  // 0x443 holds the current menu and 0x497 the first of the 14 freeze flags, one byte for each
  // menu; the System menu is number 1.
  EXPECT_EQ(saved[0x443], 0);
  EXPECT_EQ(saved[0x497 + 1], 1) << "the System menu's freeze is saved";
}

}  // namespace
}  // namespace app
