// Tests for the colour setup screen: layout, f/b with the Monochrome rules, w, u, n, s, q.
#include "shell/core/colour_setup.h"

#include <gtest/gtest.h>

#include "platform/pc/headless_console.h"
#include "settings/colour_scheme.h"
#include "shell/core/test_home.h"

namespace core {
using settings::ColourItem;
namespace {

// Drives the colour setup screen with queued keys, then checks the picture it showed and the
// settings it left behind. One shell serves all runs of a test, so a later run starts from what
// the earlier one saved or dropped. The last frame shown stays readable on the console's display
// after closing, while shell.video() already holds the restored screen.
struct ColourSetupTest : ::testing::Test {
  testing::TestHome home;
  pc::HeadlessConsole console;
  Shell shell;
  ColourSetupTest() {
    shell.settings = settings::initialSettings();
    // Has to follow the line above, which replaces the whole settings.
    settings::applyMonitorChoice(shell.settings, 'C');
  }
  // Runs the screen on the keys.
  ColourSetupResult run(std::string_view keys) {
    // All keys are queued before the screen opens, so the string must end with a key that closes
    // it: q or s.
    for (char c : keys) console.pushKey(uint8_t(c));
    return colourSetup(shell);
  }
};

TEST_F(ColourSetupTest, ShowsTheItemsInTheirOwnColours) {
  shell.video().fill({0, 0, 24, 79}, uint8_t('#'), 0x07);
  console.pushKey(input::key::Down);
  console.pushKey('q');
  colourSetup(shell);
  const screen::Screen& f = console.display.frame();
  EXPECT_EQ(f.readText(5, 17, 8), "Commands");
  EXPECT_EQ(f.readText(14, 13, 16), "set: Color      ");
  EXPECT_EQ(f.charAt(6, 9), 0xC4);
  EXPECT_EQ(f.charAt(19, 35), 0xC4);
  EXPECT_EQ(f.readText(4, 44, 24), "Command & Variable Lines");
  // Item n stands on row 4 + n: item 0 here in its colour 0x1F, item 17 on row 21 in 0x07.
  EXPECT_EQ(f.attrAt(4, 44), 0x1F);
  EXPECT_EQ(f.readText(21, 44, 24), "DOS Screen              ");
  EXPECT_EQ(f.attrAt(21, 44), 0x07);
  EXPECT_EQ(f.charAt(5, 42), '>') << "the selection moved to item 1";
  EXPECT_EQ(f.charAt(4, 42), ' ');
  EXPECT_EQ(shell.video().charAt(5, 17), '#') << "closing restores the screen";
}

TEST_F(ColourSetupTest, MonochromeForegroundsStepThroughTheSixAllowed) {
  // "n" four times: D, G, I, M.
  console.pushText("nnnn");
  // Item 16 (Screen Blanking) has foreground 0 in the monochrome set.
  for (int i = 0; i < 16; ++i) console.pushKey(input::key::Down);
  // The foreground goes 0, 1, 7, 8, 9, F and back to 0, while the background nibble 8 stays.
  for (int i = 0; i < 6; ++i) console.pushKey('f');
  console.pushKey('s');
  ASSERT_EQ(colourSetup(shell), ColourSetupResult::Saved);
  EXPECT_EQ(shell.settings.colourScheme(), 'M');
  EXPECT_EQ(shell.settings.colour(ColourItem::Blanking), 0x80) << "six steps come back to 0";

  for (int steps = 1; steps <= 5; ++steps) {
    // The run before saved its own result, so the start value is put back; scheme M is still
    // current from the first save.
    shell.settings.setColour(ColourItem::Blanking, 0x80);
    for (int i = 0; i < 16; ++i) console.pushKey(input::key::Down);
    for (int i = 0; i < steps; ++i) console.pushKey('f');
    console.pushKey('s');
    colourSetup(shell);
    const uint8_t want[] = {0x81, 0x87, 0x88, 0x89, 0x8F};
    EXPECT_EQ(shell.settings.colour(ColourItem::Blanking), want[steps - 1]) << steps;
  }
}

TEST_F(ColourSetupTest, BackgroundOfTheDosScreenNeverBlinksExceptInMonochrome) {
  shell.settings.setColour(ColourItem::DosScreen, 0x67);
  for (int i = 0; i < 17; ++i) console.pushKey(input::key::Down);
  console.pushText("bbs");
  colourSetup(shell);
  EXPECT_EQ(shell.settings.colour(ColourItem::DosScreen), 0x07) << "0x67 -> 0x77 -> 0x87 without bit 7";

  shell.settings.setColourScheme('M');
  shell.settings.setColour(ColourItem::DosScreen, 0x1F);
  for (int i = 0; i < 17; ++i) console.pushKey(input::key::Down);
  // One b takes background 1 straight to F here, and bit 7 stays set: 0x1F becomes 0xFF.
  console.pushText("bs");
  colourSetup(shell);
  EXPECT_EQ(shell.settings.colour(ColourItem::DosScreen), 0xFF);
}

TEST_F(ColourSetupTest, BorderStyleCyclesAndQuitRestoresIt) {
  run("wwws");
  EXPECT_EQ(shell.settings.popupBorderStyle(), settings::kBorderDouble);
  // w moves Double on to Single and q puts Double back; the same step followed by s then keeps
  // Single.
  run("wq");
  EXPECT_EQ(shell.settings.popupBorderStyle(), settings::kBorderDouble);
  run("ws");
  EXPECT_EQ(shell.settings.popupBorderStyle(), settings::kBorderSingle);
}

TEST_F(ColourSetupTest, UserSetAndNextSchemeSurviveQuit) {
  // "f" on item 0, then "u": the user-set colours take the working copy.
  EXPECT_EQ(run("fuq"), ColourSetupResult::Closed);
  // f takes foreground F round to 0 and leaves the background: 0x1F becomes 0x10.
  EXPECT_EQ(shell.settings.userColours()[0], 0x10);
  EXPECT_EQ(shell.settings.colours()[0], 0x1F) << "q drops the working copy";

  // "n" then "q" leaves the next scheme's colours current.
  run("nq");
  EXPECT_EQ(shell.settings.colourScheme(), 'D');
  EXPECT_EQ(shell.settings.colour(ColourItem::ActiveBorders), 0xE0);

  // Stepping to "User-Set" shows the stored user colours.
  run("nnnnq");
  EXPECT_EQ(shell.settings.colourScheme(), 'U');
  EXPECT_EQ(shell.settings.colours()[0], 0x10);
  run("nq");
  EXPECT_EQ(shell.settings.colourScheme(), 'C');
}

}  // namespace
}  // namespace core
