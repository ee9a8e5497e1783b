// Tests for the message box: wrapping, answers per flag, name check, mouse targets, 50 rows.
#include "shell/core/message_box.h"

#include <gtest/gtest.h>

#include "platform/input/keyboard.h"
#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "platform/screen/display.h"
#include "shell/core/test_home.h"

namespace core {
namespace {

using input::key::Enter;
using input::key::Esc;

// Each line comes back padded to 31 columns. The second case is exactly 31 characters long and
// still breaks at its space, so 15 letters and 16 blanks make its first line. Text with no space
// is cut after column 31, and 200 characters, enough for seven lines, are cut to four.
TEST(WrapMessage, BreaksAtTheLastSpaceWithinThirtyOneColumns) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::string thirty(30, 'a');
  const Case cases[] = {
      {thirty, {thirty + " "}},
      {"aaaaaaaaaaaaaaa bbbbbbbbbbbbbbb", {"aaaaaaaaaaaaaaa                ", "bbbbbbbbbbbbbbb                "}},
      {std::string(31, 'x') + "yz", {std::string(31, 'x'), "yz                             "}},
      {"one two", {"one two                        "}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapMessage(c.text), c.lines) << c.text;
  EXPECT_EQ(wrapMessage(std::string(200, 'q')).size(), 4u);
}

// Empty text, blanks and trailing spaces all pass; only a space between two characters makes "TWO
// WORDS" fail.
TEST(ValidName, AcceptsTheNameSetOnly) {
  for (std::string_view ok : {"TOOL_1", "a-b&c$#^@~%(){}*?\\.:'`!", "", "   ", "NAME  "})
    EXPECT_TRUE(isValidName(ok)) << ok;
  for (std::string_view bad : {"TWO WORDS", "semi;colon", "plus+", "\x81"}) EXPECT_FALSE(isValidName(bad)) << bad;
}

// The shell is declared last, so it is built after the home and the console and destroyed before
// them.
struct MessageBoxTest : ::testing::Test {
  testing::TestHome home;
  pc::HeadlessConsole console{50};
  Shell shell;
  MessageBoxTest() {
    shell.settings = settings::initialSettings();
    settings::applyMonitorChoice(shell.settings, 'C');
    shell.settings.setMouse(true);
    input::mouseReset();
  }
};

// Keys that a flag set does not accept must be read and dropped. 0x0D is MbQuestion (0x01 + 0x04 +
// 0x08): Enter is passed over and 'q' comes back as 'Q'. 0x0F adds 0x02, which has no name in the
// enum; there Ctrl-Break is passed over and F3 is the answer.
TEST_F(MessageBoxTest, EachFlagSetEndsOnItsOwnKeys) {
  struct Case {
    uint8_t flags;
    std::vector<input::KeyCode> keys;
    uint16_t answer;
  };
  const Case cases[] = {
      {MbContinue, {Esc, 'y', Enter}, Enter},
      {MbConfirm, {'y', Esc}, Esc},
      {MbConfirm, {Enter}, Enter},
      {0x0D, {Enter, 'q'}, 'Q'},
      {0x0D, {Enter, Esc}, Esc},
      {0x0F, {input::key::CtrlBreak, input::key::F3}, input::key::F3},
  };
  for (const Case& c : cases) {
    for (input::KeyCode k : c.keys) console.pushKey(k);
    EXPECT_EQ(messageBox(shell, c.flags, "Question?"), c.answer) << int(c.flags);
    // A key left over here would answer the box of the next case.
    EXPECT_EQ(console.input.pending(), 0u) << "every key was read";
  }
}

TEST_F(MessageBoxTest, KeysTypedBeforeTheBoxDoNotAnswerIt) {
  console.typingGapMs = 0;
  console.pushKey(Esc);
  console.pushKey('n');
  input::keyAvailable();  // the early keys are in the buffer now
  console.pushWait(50);
  console.pushKey('y');
  EXPECT_EQ(messageBox(shell, MbQuestion, "Sure?"), 'Y');
}

TEST_F(MessageBoxTest, DrawsTheBoxAndRestoresTheScreen) {
  shell.video().fill({0, 0, 24, 79}, uint8_t('#'), 0x07);
  console.pushKey(Enter);
  messageBox(shell, MbConfirm, "Hello there");
  // The frame is what the terminal was last sent, and that is still the box; shell.video() is the
  // screen in memory, where the cells under the box are already back. One call therefore lets both
  // be checked.
  const screen::Screen& f = console.display.frame();
  const uint8_t popup = shell.colour(settings::ColourItem::Popups);
  EXPECT_EQ(f.charAt(6, 19), 0xC9);  // double frame corner
  EXPECT_EQ(f.charAt(16, 59), 0xBC);
  EXPECT_EQ(f.readText(8, 24, 11), "Hello there");
  EXPECT_EQ(f.attrAt(8, 24), popup);
  EXPECT_EQ(f.readText(14, 23, 16), "<ENTER>=Continue");
  EXPECT_EQ(f.readText(14, 41, 17), "<ESCAPE>=Cancel  ");
  EXPECT_EQ(f.charAt(5, 19), '#');
  EXPECT_EQ(shell.video().readText(8, 24, 5), "#####") << "restored";
}

// The box moves down eight rows: the frame from 6-16 to 14-24, the buttons from 14 to 22. Column
// 44 lies within "<ESCAPE>", columns 41 to 48, and the click must hit where the label is now
// drawn.
TEST_F(MessageBoxTest, FiftyRowsMoveTheBoxAndItsMouseTargets) {
  screen::setVideoRows(50);
  shell.layout.extraRows = 25;
  shell.layout.popupsShifted = true;
  console.pushClick(22, 44);  // the Esc label, eight rows down
  EXPECT_EQ(messageBoxSkip(shell, MbConfirm, "Continue or Skip this file?"), Esc);
  const screen::Screen& f = console.display.frame();
  EXPECT_EQ(f.charAt(14, 19), 0xC9);
  EXPECT_EQ(f.charAt(24, 59), 0xBC);
  EXPECT_EQ(f.readText(22, 41, 17), "<ESCAPE>=Skip    ");

  console.pushClick(22, 30);  // just past "<ENTER>", which is seven columns from 23
  console.pushClick(22, 23);
  EXPECT_EQ(messageBox(shell, MbRetry | MbEsc, "Drive not ready"), Enter);
  EXPECT_EQ(console.display.frame().readText(22, 23, 32), "<ENTER>=Retry    <ESCAPE>=Cancel");
}

TEST_F(MessageBoxTest, RetryBoxAndLetterRowAnswerClicks) {
  struct Case {
    int row, col;
    uint16_t answer;
  };
  for (Case c : {Case{14, 41, Esc}, Case{14, 48, Esc}, Case{14, 23, Enter}, Case{14, 29, Enter}}) {
    console.pushClick(c.row, c.col);
    EXPECT_EQ(messageBox(shell, MbRetry | MbEsc, "Drive not ready"), c.answer) << c.col;
  }
  // The blanks in the text place the alphabet: the question's 26 characters and five blanks fill
  // row 8, the other six blanks take row 9, and the letters start row 10 at column 24. Column 27
  // is then 'D'.
  shell.box.letterPick = true;
  console.pushClick(10, 24 + 3);
  EXPECT_EQ(messageBox(shell, MbQuestion, "Enter (or click on) drive:           ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 'D');
  EXPECT_EQ(console.display.frame().readText(10, 24, 26), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST_F(MessageBoxTest, NameInputRejectsASpaceInside) {
  std::string name;
  console.pushText("MY TOOL");
  console.pushKey(Enter);
  console.pushKey(Enter);  // closes the invalid-character message
  // A refused name is answered as Esc, but the buffer keeps what was typed.
  EXPECT_EQ(messageBoxInput(shell, MbNameInput, "Enter name:", name, 12), Esc);
  EXPECT_EQ(name, "MY TOOL");

  // Three spaces pass the name check and are trimmed away, so the answer is Enter with length 0; a
  // caller has to look for an empty name itself.
  std::string blank;
  console.pushText("   ");
  console.pushKey(Enter);
  EXPECT_EQ(messageBoxInput(shell, MbNameInput, "Enter name:", blank, 12), Enter);
  EXPECT_EQ(shell.box.lastInputLength, 0u);
}

// Without MbEsc the Esc key cannot leave the box: the editor opens again with the text kept, and
// End puts the 'd' after "abc".
TEST_F(MessageBoxTest, InputWithoutEscReopensTheEditor) {
  std::string text = "abc";
  console.pushKey(Esc);
  console.pushKey(input::key::End);
  console.pushText("d");
  console.pushKey(Enter);
  EXPECT_EQ(messageBoxInput(shell, MbInput, "Edit:", text, 12), Enter);
  EXPECT_EQ(text, "abcd");
}

TEST_F(MessageBoxTest, BusyIndicatorIsHiddenDuringABox) {
  showBusy(shell);
  EXPECT_EQ(shell.video().readText(2, 26, 27), "VORTALIX is busy working...");
  // On the terminal at once: the long work after it waits for no key.
  EXPECT_EQ(console.display.frame().readText(2, 26, 27), "VORTALIX is busy working...");
  console.pushKey(Enter);
  std::string whileAsking;  // the terminal's row when the box's answer came
  // The filter runs while the box is still open, and returns true so that Enter goes on to the
  // box.
  input::setKeyFilter([&](const input::KeyEvent&) {
    whileAsking = console.display.frame().readText(2, 26, 8);
    return true;
  });
  messageBox(shell, MbContinue, "Note");
  // The filter refers to a local variable, so it must be removed before the test ends.
  input::setKeyFilter(nullptr);
  EXPECT_EQ(whileAsking, "        ");
  EXPECT_TRUE(shell.box.busyShown);
  EXPECT_EQ(shell.video().readText(2, 26, 8), "VORTALIX");
  EXPECT_EQ(console.display.frame().readText(2, 26, 8), "VORTALIX");
  hideBusy(shell);
  EXPECT_EQ(shell.video().readText(2, 26, 8), "        ");
}

}  // namespace
}  // namespace core
