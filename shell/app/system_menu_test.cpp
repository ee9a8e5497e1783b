// Tests for the System menu's setting commands, the order menu and choice prompts.
#include <gtest/gtest.h>

#include "platform/input/mouse.h"
#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "shell/app/key_handler.h"
#include "shell/app/startup.h"
#include "shell/app/system_menu.h"
#include "shell/core/choose_prompt.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/core/message_box.h"
#include "shell/core/test_home.h"

namespace app {

using namespace core;
namespace {

namespace key = input::key;

// The System menu on the screen, the settings as installed; no start-up.
struct SystemCommandTest : ::testing::Test {
  // The home and console are declared before the app, so they exist when it is constructed and are
  // destroyed after it.
  core::testing::TestHome home;
  pc::HeadlessConsole console;
  App app;
  Shell& shell = app.shell;

  // Sets by hand the little that the commands need: initial settings, the menu texts, and the
  // System menu selected so that its labels are on the menu lines.
  SystemCommandTest() {
    shell.run.homeDir = "C:\\";
    shell.settings = settings::initialSettings();
    initMenuTexts(shell);
    selectMenu(shell, kSystemMenu);
  }
  // What was on screen at the last wait.
  std::string shown(int row, int col, int len) { return console.display.frame().readText(row, col, len); }
  // The message box's text, as it was on screen while the box waited.
  bool boxShowed(std::string_view text) {
    // Wraps the text with the box's own routine and compares full-width rows, so trailing blanks
    // count as well as words.
    const std::vector<std::string> lines = wrapMessage(text);
    for (size_t i = 0; i < lines.size(); ++i)
      if (shown(box::kTextRow + int(i), box::kTextCol, box::kTextWidth) != lines[i]) return false;
    // A text that wraps to no lines counts as not shown, so an empty expectation cannot pass by
    // accident.
    return !lines.empty();
  }
  // The menu word after a label, as drawn on the menu lines.
  std::string menuWord(std::string_view label) {
    // Reads the shell's own screen, not the last presented frame, so a redraw made after the box
    // closed is seen. Three characters cover "off" and "on ".
    for (int r = 0; r < 2; ++r) {
      const std::string row = shell.video().readText(r, 0, 80);
      const size_t at = row.find(label);
      if (at != std::string::npos) return row.substr(at + label.size(), 3);
    }
    // Differs from both "on " and "off", so a missing label fails the comparison with a readable
    // reason.
    return "(label not on the menu lines)";
  }
};

struct MenuScreenTest : ::testing::Test {
  core::testing::TestHome home;
  // Created in start(), because the terminal's height differs from test to test.
  std::unique_ptr<pc::HeadlessConsole> console;
  App app;
  std::vector<std::string> boxes;

  void start(int terminalRows, std::string_view rowText = "25") {
    home.install();
    std::string init = home.read("KZ_INIT1.DAT");
    // Exactly two bytes are replaced, so rowText needs two characters or the rest of the record
    // would shift. This is done before startUp, so that the program starts with the chosen row
    // count.
    init.replace(0x445, 2, rowText);
    home.write("KZ_INIT1.DAT", init);
    console = std::make_unique<pc::HeadlessConsole>(terminalRows);
    // Notes the first text line of the box at each wait for a key, so the size of boxes tells how
    // many times the program asked.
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
  // With 45 rows, 43 fits and 50 does not. The accepted cases show no second box, because none of
  // them goes below the rows actually on screen.
  const Case cases[] = {
      {25, "25", 'b', "The terminal is too small for  ", "25", false},
      {25, "25", 'c', "The terminal is too small for  ", "25", false},
      {25, "50", 'a', "", "25", true},  // a stored 50 the terminal never showed is taken back
      {45, "25", 'c', "The terminal is too small for  ", "25", false},
      {45, "25", 'b', "", "43", true},
      {50, "25", 'c', "", "50", true},
  };
  for (const Case& c : cases) {
    // Home, console and app are new for each case, so a stored row count or pending restart cannot
    // carry over.
    core::testing::TestHome home;
    home.install();
    std::string init = home.read("KZ_INIT1.DAT");
    init.replace(0x445, 2, c.stored);
    home.write("KZ_INIT1.DAT", init);
    // SYS_CHANGE, which the restart runs, with nothing to do.
    home.write("KZ_TOOLS.DAT", ";v3.0 \r\n T\xFESYS_CHANGE    ,\0\r\n #\xFErem\r\n");
    pc::HeadlessConsole console(c.terminalRows);
    App app;
    std::vector<std::string> boxes;
    input::setKeyHook([&] { boxes.push_back(screen::video().readText(8 + app.shell.layout.boxRow(0), 24, 31)); });
    startUp(app, std::nullopt);
    console.pushKey(c.key);
    // The refusal box waits for a key of its own; an accepted choice needs only the letter.
    if (!c.box.empty()) console.pushKey(input::key::Enter);
    rowsCommand(app, 'R');
    const std::string what = std::to_string(c.terminalRows) + " rows, key " + char(c.key);
    if (!c.box.empty()) {
      // Stops here on a wrong count, since the next line reads boxes[1]. Entry 0 is the question
      // itself.
      ASSERT_EQ(boxes.size(), 2u) << what;
      EXPECT_EQ(boxes[1], c.box) << what;
    } else {
      EXPECT_EQ(boxes.size(), 1u) << what;
    }
    EXPECT_EQ(app.shell.settings.rowCountText(), c.after) << what;
    EXPECT_EQ(app.shell.run.pendingAction == ActRestart, c.restart) << what;
    // The hook refers to this pass's app and boxes, so it is removed before they go out of scope.
    input::setKeyHook(nullptr);
  }
}

TEST_F(MenuScreenTest, TooSmallNamesTheRowsAskedAndTheTerminals) {
  start(45);
  std::vector<std::string> lines;
  // Takes over from the fixture's hook to join four rows of the box, as the message is too long
  // for one.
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
  // Drops leading blanks and squeezes each run of blanks to one, so the padding at line ends
  // disappears and the wrapped rows read as one sentence. The last run leaves the single blank
  // that ends the expected text.
  for (char ch : lines[1])
    if (ch != ' ' || (!words.empty() && words.back() != ' ')) words += ch;
  EXPECT_EQ(words, "The terminal is too small for 50 rows (it has 45). Enlarge it and try again. ");
}

TEST_F(MenuScreenTest, FewerRowsAskFirstAndEscChangesNothing) {
  // The stored text says 43 but the screen has 50 rows, so choosing 25 counts as fewer and brings
  // the warning.
  start(50, "43");
  ASSERT_EQ(app.shell.layout.extraRows, 25) << "a VGA gives 50 rows for either choice";
  console->pushKey('q');  // not A, B or C: asked again
  console->pushKey('a');
  console->pushKey(input::key::Esc);
  rowsCommand(app, 'R');
  // One wait for q, one for a when the question is repeated, and one for the warning that Esc
  // answers.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[2], "Warning! Changing to a lower   ");
  EXPECT_EQ(app.shell.settings.rowCountText(), "43");
  EXPECT_EQ(app.shell.settings.extraRows(), 25);
  EXPECT_EQ(app.shell.run.pendingAction, ActNone);
}

TEST_F(MenuScreenTest, ChosenRowsAreStoredForTheRestart) {
  // Starts from a stored 25, so going to 50 raises no warning and the first key after the letter
  // answers the missing tool's message.
  start(50);
  console->pushKey('c');
  console->pushKey(input::key::Enter);  // the home has no SYS_CHANGE tool: its message
  rowsCommand(app, 'R');
  EXPECT_EQ(app.shell.settings.rowCountText(), "50");
  EXPECT_EQ(app.shell.settings.extraRows(), 25);
  // The restart is pending even though no tool was there to run.
  EXPECT_EQ(app.shell.run.pendingAction, ActRestart);
}

TEST_F(MenuScreenTest, OrderMenuSetsTheSortAndRefreshesTheFiles) {
  start(25);
  // The first key opens the order menu; the second picks an order, which returns to the main menu
  // and leaves the file list to be refreshed by the pending action.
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
  // Opens the System menu first, so there is a menu other than the main one to come back to.
  handleKey(app, {'s', 0});
  console->pushKey('x');  // not in the list
  console->pushKey('i');
  // The x is passed over; i is upper-cased to I, which is at position 1 of the list.
  EXPECT_EQ(choosePrompt(app.shell, kInputChoiceMenu, "MI12ON\x1B"), 1u);
  EXPECT_EQ(app.shell.settings.currentMenu(), kSystemMenu);
  EXPECT_FALSE(app.shell.menu.singleWindowMode);
  EXPECT_EQ(app.shell.video().readText(0, 0, 16), "System Commands:");
}

TEST_F(SystemCommandTest, BlankerPromptTakesTheDigitsInTheField) {
  // Each case gives the delay before, the keys typed and the delay expected after. With 12 in the
  // field, End and Backspace leave "1", and a typed 3 makes "13"; without the Backspace the full
  // field refuses the 3.
  const struct {
    uint8_t before;
    std::vector<input::KeyCode> keys;
    uint8_t after;
  } cases[] = {
      {5, {'0', '7', key::Enter}, 7},
      {5, {'7', key::Del, key::Enter}, 7},
      {5, {'9', '9', key::Enter}, 99},
      {5, {'0', '0', key::Enter}, 0},
      {5, {'7', key::Enter}, 7},   // the first digit replaces the pre-filled value
      {5, {'1', key::Enter}, 1},
      {12, {'3', '4', key::Enter}, 34},
      {12, {key::End, '3', key::Enter}, 12},  // after an editing key, typing edits (full field)
      {12, {key::End, key::Backspace, '3', key::Enter}, 13},
      {5, {'x', '1', key::Enter}, 1},  // digits only
      {5, {'3', key::Esc}, 5},
      {12, {key::Del, key::Del, key::Enter}, 12},  // nothing left: no change
      {0, {key::Enter}, 0},
  };
  for (const auto& c : cases) {
    // The shell is shared by the cases, so the starting delay is set again for each.
    shell.settings.setBlankerMinutes(c.before);
    for (input::KeyCode k : c.keys) console.pushKey(k);
    blankerCommand(app, 'B');
    EXPECT_EQ(shell.settings.blankerMinutes(), c.after) << int(c.before) << " then " << c.keys.size() << " keys";
  }
  // The frame still holds the last case's box, whose delay was 0 and whose only key was Enter;
  // hence "00" below.
  EXPECT_TRUE(boxShowed("Number of minutes keyboard idle before screen blanked (1-99, 0=no screen blanking)"));
  EXPECT_EQ(shown(core::box::kInputRow, core::box::kInputCol, 2), "00") << "the field holds the delay as two digits";
}

TEST_F(SystemCommandTest, KeyboardClearingToggleSaysWhichWay) {
  const struct {
    bool before;
    const char* text;
    const char* word;
  } cases[] = {
      {true, "Keyboard clearing is now disabled!", "off"},
      {false, "Keyboard clearing is now  enabled!", "on "},
  };
  for (const auto& c : cases) {
    shell.settings.setKeyboardClearing(c.before);
    // Queued beforehand, because the command does not return until its message box has been
    // answered.
    console.pushKey(key::Enter);
    keyboardClearingCommand(app, 'L');
    EXPECT_EQ(shell.settings.keyboardClearing(), !c.before);
    EXPECT_TRUE(boxShowed(c.text)) << c.text;
    EXPECT_EQ(menuWord("keyclearing:"), c.word);
  }
}

TEST_F(SystemCommandTest, KeyRateToggleSaysWhenItTakesEffect) {
  const struct {
    bool before;
    const char* text;
    const char* word;
  } cases[] = {
      {false, "VORTALIX will now adjust your key rate the next time  you start up VORTALIX.", "on "},
      {true,
       "VORTALIX will no longer adjust your key rate, but you must reboot your computer to undo previous "
       "adjustments.",
       "off"},
  };
  for (const auto& c : cases) {
    shell.settings.setKeyRate(c.before);
    console.pushKey(key::Enter);
    keyRateCommand(app, 'Y');
    EXPECT_EQ(shell.settings.keyRate(), !c.before);
    EXPECT_TRUE(boxShowed(c.text)) << c.text;
    EXPECT_EQ(menuWord("ZEPHkeyrate:"), c.word);
  }
  // Both directions have been toggled by now, and neither reached the keyboard's repeat rate.
  EXPECT_EQ(console.input.repeatRate, 0) << "the rate changes only at the next start-up";
}

TEST_F(SystemCommandTest, MouseToggle) {
  const struct {
    const char* what;
    bool before;
    bool driver;
    bool after;
    bool message;
    bool labelBefore;  // the setting the label was last drawn for
  } cases[] = {
      {"on to off", true, true, false, false, true},
      {"off to on", false, true, true, false, false},
      {"no driver", false, false, false, true, false},
      {"no driver, label still on", false, false, false, true, true},
  };
  for (const auto& c : cases) {
    console.input.setHasMouse(c.driver);
    // The label is drawn for labelBefore and the setting then changed without a redraw. In the
    // last case the menu says "on" while the setting is off, and the command must put the word
    // right even though it fails to turn the mouse on.
    shell.settings.setMouse(c.labelBefore);
    core::refreshToggleLabels(shell);
    core::drawMenuLines(shell);
    shell.settings.setMouse(c.before);
    // Only the missing driver opens a box, so the other cases queue no key.
    if (c.message) console.pushKey(key::Enter);
    mouseCommand(app, 'M');
    EXPECT_EQ(shell.settings.mouse(), c.after) << c.what;
    EXPECT_EQ(menuWord("mouse:"), c.after ? "on " : "off") << c.what;
    EXPECT_EQ(boxShowed("No mouse driver is active. Mouse could not be turned on."), c.message) << c.what;
    console.display.present(core::Shell().video());  // forget the box for the next case
  }
}

TEST_F(SystemCommandTest, MouseTurnedOnIsHeldToTheScreensRows) {
  for (int extra : {0, 25}) {
    shell.layout.extraRows = extra;
    // Switched off for each pass, otherwise the second command would turn the mouse off instead of
    // setting a new range.
    shell.settings.setMouse(false);
    mouseCommand(app, 'M');
    input::mouseSetPosition(0, 1000);
    // Asking for 1000 gives the last position allowed: 199 with 25 rows, 399 with 50.
    EXPECT_EQ(input::mouseStatus().y, 199 + 8 * extra);
  }
}

}  // namespace
}  // namespace app
