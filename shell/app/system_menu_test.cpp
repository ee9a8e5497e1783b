// Tests for the rows command, the order menu and choice prompts from the System and main menus.
#include <gtest/gtest.h>

#include "platform/input/console.h"
#include "platform/input/timer.h"
#include "shell/app/key_handler.h"
#include "shell/app/menu_commands.h"
#include "shell/app/startup.h"
#include "shell/core/choose_prompt.h"
#include "shell/core/menu_table.h"
#include "shell/core/test_home.h"

namespace core {
namespace {

struct MenuScreenTest : ::testing::Test {
  testing::TestHome home;
  std::unique_ptr<input::HeadlessConsole> console;
  App app;
  std::vector<std::string> boxes;

  void start(int terminalRows, std::string_view rowText = "25") {
    home.install();
    std::string init = home.read("KZ_INIT1.DAT");
    init.replace(0x445, 2, rowText);
    home.write("KZ_INIT1.DAT", init);
    console = std::make_unique<input::HeadlessConsole>(terminalRows);
    input::setKeyHook([this] { boxes.push_back(screen::video().readText(8 + app.shell.layout.boxRow(0), 24, 31)); });
    startUp(app, std::nullopt);
  }
};

TEST(RowsCommand, AModeTheTerminalCannotShowIsRefusedAnd25AlwaysTaken) {
  struct Case {
    int terminalRows;
    std::string_view stored;
    uint16_t key;
    std::string_view box;  // the first line of the answer's box, or "" for none
    std::string_view after;
    bool restart;
  };
  const Case cases[] = {
      {25, "25", 'b', "The terminal is too small for  ", "25", false},
      {25, "25", 'c', "The terminal is too small for  ", "25", false},
      {25, "50", 'a', "", "25", true},  // a stored 50 the terminal never showed is taken back
      {45, "25", 'c', "The terminal is too small for  ", "25", false},
      {45, "25", 'b', "", "43", true},
      {50, "25", 'c', "", "50", true},
  };
  for (const Case& c : cases) {
    testing::TestHome home;
    home.install();
    std::string init = home.read("KZ_INIT1.DAT");
    init.replace(0x445, 2, c.stored);
    home.write("KZ_INIT1.DAT", init);
    // SYS_CHANGE, which the restart runs, with nothing to do.
    home.write("KZ_TOOLS.DAT", ";v3.0 \r\n T\xFESYS_CHANGE    ,\0\r\n #\xFErem\r\n");
    input::HeadlessConsole console(c.terminalRows);
    App app;
    std::vector<std::string> boxes;
    input::setKeyHook([&] { boxes.push_back(screen::video().readText(8 + app.shell.layout.boxRow(0), 24, 31)); });
    startUp(app, std::nullopt);
    console.pushKey(c.key);
    if (!c.box.empty()) console.pushKey(input::key::Enter);
    rowsCommand(app, 'R');
    const std::string what = std::to_string(c.terminalRows) + " rows, key " + char(c.key);
    if (!c.box.empty()) {
      ASSERT_EQ(boxes.size(), 2u) << what;
      EXPECT_EQ(boxes[1], c.box) << what;
    } else {
      EXPECT_EQ(boxes.size(), 1u) << what;
    }
    EXPECT_EQ(app.shell.settings.rowCountText(), c.after) << what;
    EXPECT_EQ(app.shell.run.pendingAction == ActRestart, c.restart) << what;
    input::setKeyHook(nullptr);
  }
}

TEST_F(MenuScreenTest, TooSmallNamesTheRowsAskedAndTheTerminals) {
  start(45);
  std::vector<std::string> lines;
  input::setKeyHook([&] {
    std::string all;
    for (int r = 0; r < 4; ++r) all += screen::video().readText(8 + app.shell.layout.boxRow(0) + r, 24, 31);
    lines.push_back(all);
  });
  console->pushKey('c');
  console->pushKey(input::key::Enter);
  rowsCommand(app, 'R');
  ASSERT_EQ(lines.size(), 2u);
  std::string words;
  for (char ch : lines[1])
    if (ch != ' ' || (!words.empty() && words.back() != ' ')) words += ch;
  EXPECT_EQ(words, "The terminal is too small for 50 rows (it has 45). Enlarge it and try again. ");
}

TEST_F(MenuScreenTest, FewerRowsAskFirstAndEscChangesNothing) {
  start(50, "43");
  ASSERT_EQ(app.shell.layout.extraRows, 25) << "a VGA gives 50 rows for either choice";
  console->pushKey('q');  // not A, B or C: asked again
  console->pushKey('a');
  console->pushKey(input::key::Esc);
  rowsCommand(app, 'R');
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2], "Warning! Changing to a lower   ");
  EXPECT_EQ(app.shell.settings.rowCountText(), "43");
  EXPECT_EQ(app.shell.settings.extraRows(), 25);
  EXPECT_EQ(app.shell.run.pendingAction, ActNone);
}

TEST_F(MenuScreenTest, ChosenRowsAreStoredForTheRestart) {
  start(50);
  console->pushKey('c');
  console->pushKey(input::key::Enter);  // the home has no SYS_CHANGE tool: its message
  rowsCommand(app, 'R');
  EXPECT_EQ(app.shell.settings.rowCountText(), "50");
  EXPECT_EQ(app.shell.settings.extraRows(), 25);
  EXPECT_EQ(app.shell.run.pendingAction, ActRestart);
}

TEST_F(MenuScreenTest, OrderMenuSetsTheSortAndRefreshesTheFiles) {
  start(25);
  handleKey(app, {'o', 0});
  EXPECT_EQ(app.shell.settings.currentMenu(), kOrderMenu);
  handleKey(app, {'l', 0});
  EXPECT_EQ(app.shell.settings.currentMenu(), kMainMenu);
  EXPECT_EQ(app.shell.run.pendingAction, ActRefreshFiles);
  EXPECT_EQ(app.shell.settings.sortDirection(), 'D');
  EXPECT_EQ(app.shell.settings.sortKeyOffset(), 21);
  EXPECT_EQ(app.shell.settings.orderLabel(), 15);
}

TEST_F(MenuScreenTest, ChoicePromptShowsItsMenuAndRestoresThePrevious) {
  start(25);
  handleKey(app, {'s', 0});
  console->pushKey('x');  // not in the list
  console->pushKey('i');
  EXPECT_EQ(choosePrompt(app.shell, kInputChoiceMenu, "MI12ON\x1B"), 1u);
  EXPECT_EQ(app.shell.settings.currentMenu(), kSystemMenu);
  EXPECT_FALSE(app.shell.menu.singleWindowMode);
  EXPECT_EQ(app.shell.video().readText(0, 0, 16), "System Commands:");
}

}  // namespace
}  // namespace core
