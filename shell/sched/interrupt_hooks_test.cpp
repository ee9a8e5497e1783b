// Tests for the hook commands of the System menu, the key rate, and Ctrl-Break.
#include "shell/sched/interrupt_hooks.h"

#include <gtest/gtest.h>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "shell/app/app.h"
#include "shell/app/key_handler.h"
#include "shell/app/startup.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/sched/hook_test.h"

namespace sched {
namespace {

namespace key = input::key;

struct HookCommandTest : testing::HookTest {
  HookCommandTest() {
    core::initMenuTexts(shell);
    core::selectMenu(shell, core::kSystemMenu);
  }
  // The menu word after a label, as drawn on the menu lines.
  std::string menuWord(std::string_view label) {
    for (int r = 0; r < 2; ++r) {
      const std::string row = shell.video().readText(r, 0, 80);
      const size_t at = row.find(label);
      if (at != std::string::npos) return row.substr(at + label.size(), 3);
    }
    return "(label not on the menu lines)";
  }
};

TEST_F(HookCommandTest, BlankerPromptTakesTheDigitsInTheField) {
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
    shell.settings.setBlankerMinutes(c.before);
    for (input::KeyCode k : c.keys) console.pushKey(k);
    blankerCommand(shell);
    EXPECT_EQ(shell.settings.blankerMinutes(), c.after) << int(c.before) << " then " << c.keys.size() << " keys";
  }
  EXPECT_TRUE(boxShowed("Number of minutes keyboard idle before screen blanked (1-99, 0=no screen blanking)"));
  EXPECT_EQ(shown(core::box::kInputRow, core::box::kInputCol, 2), "00") << "the field holds the delay as two digits";
}

TEST_F(HookCommandTest, KeyboardClearingToggleSaysWhichWay) {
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
    console.pushKey(key::Enter);
    keyboardClearingCommand(shell);
    EXPECT_EQ(shell.settings.keyboardClearing(), !c.before);
    EXPECT_TRUE(boxShowed(c.text)) << c.text;
    EXPECT_EQ(menuWord("keyclearing:"), c.word);
  }
}

TEST_F(HookCommandTest, KeyRateToggleSaysWhenItTakesEffect) {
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
    keyRateCommand(shell);
    EXPECT_EQ(shell.settings.keyRate(), !c.before);
    EXPECT_TRUE(boxShowed(c.text)) << c.text;
    EXPECT_EQ(menuWord("ZEPHkeyrate:"), c.word);
  }
  EXPECT_EQ(console.input.repeatRate, 0) << "the rate changes only at the next start-up";
}

TEST_F(HookCommandTest, KeyRateAtStartUpIsHalfASecondAndFifteenASecond) {
  setKeyRate(shell);
  EXPECT_EQ(console.input.repeatDelayMs, 500);
  EXPECT_EQ(console.input.repeatRate, 15);
}

TEST_F(HookCommandTest, MouseToggle) {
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
    shell.settings.setMouse(c.labelBefore);
    core::refreshToggleLabels(shell);
    core::drawMenuLines(shell);
    shell.settings.setMouse(c.before);
    if (c.message) console.pushKey(key::Enter);
    mouseCommand(shell);
    EXPECT_EQ(shell.settings.mouse(), c.after) << c.what;
    EXPECT_EQ(menuWord("mouse:"), c.after ? "on " : "off") << c.what;
    EXPECT_EQ(boxShowed("No mouse driver is active. Mouse could not be turned on."), c.message) << c.what;
    console.display.present(core::Shell().video());  // forget the box for the next case
  }
}

TEST_F(HookCommandTest, MouseTurnedOnIsHeldToTheScreensRows) {
  for (int extra : {0, 25}) {
    shell.layout.extraRows = extra;
    shell.settings.setMouse(false);
    mouseCommand(shell);
    input::mouseSetPosition(0, 1000);
    EXPECT_EQ(input::mouseStatus().y, 199 + 8 * extra);
  }
}

TEST(StartUp, DrawsTheClockWithTheMainScreen) {
  core::testing::TestHome home;
  input::HeadlessConsole console;
  core::App app;
  home.install();
  home.setClock("2026-03-04 13:45:00");
  const uint32_t ticks = input::tickCount();
  installHooks(app.shell);
  core::startUp(app, std::nullopt);
  ASSERT_EQ(input::tickCount(), ticks) << "no tick has passed";
  EXPECT_EQ(app.shell.video().readText(24, 71, 8), " 1:45pm ");
  restoreHooks(app.shell);
}

TEST(CtrlBreak, DoesNothingOnTheMainScreen) {
  core::testing::TestHome home;
  input::HeadlessConsole console;
  core::App app;
  home.install();
  installHooks(app.shell);
  core::startUp(app, std::nullopt);
  const screen::Screen before = screen::video();
  core::handleKey(app, {key::CtrlBreak, input::kCtrl});
  EXPECT_EQ(app.shell.run.pendingAction, core::ActNone);
  for (int r = 0; r < 25; ++r) EXPECT_EQ(screen::video().readText(r, 0, 80), before.readText(r, 0, 80)) << r;
  restoreHooks(app.shell);
}

}  // namespace
}  // namespace sched
