// Line editor key behaviour on the headless console.
#include "platform/kit/line_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/keyboard.h"
#include "platform/pc/headless_console.h"

namespace kit {
namespace {

namespace key = input::key;
using input::KeyCode;

// Drives editLine with queued keys and checks the text, the ending key and what the screen shows.
// A table covers single keys and filters, each row run on its own console with a field as wide as
// its text limit. Separate tests cover scrolling, the cursor in a full field and the shift state
// after the edit. Keys are queued before editLine is called, because it returns only when it reads
// an ending key.
struct EditCase {
  const char* what;
  std::string initial;
  // Serves as the visible width too, so no table case scrolls.
  int maxLength;
  // The state at the start of the edit; an Ins among the keys can change it.
  bool insert;
  InputFilter filter;
  bool endOnUpDown;
  // The last one must end the edit, or editLine would go on asking for keys.
  std::vector<KeyCode> keys;
  std::string text;
  KeyCode ended;
};

TEST(LineEditor, Keys) {
  // The cursor starts at 0, so without insert state the first character typed replaces the first
  // of the text. In "one two  three" the words start at 0, 4 and 9: two Ctrl+Rights reach 9 and X
  // replaces the "t" there, while End and two Ctrl+Lefts go 14, 9, 4.
  const EditCase cases[] = {
      {"types into an empty field", "", 10, false, InputFilter::Any, false, {'a', 'b', 'c', key::Enter}, "abc", key::Enter},
      {"overwrites from the first character", "hello", 10, false, InputFilter::Any, false, {'J', key::Enter}, "Jello", key::Enter},
      {"inserts in insert state", "hello", 10, true, InputFilter::Any, false, {'J', key::Enter}, "Jhello", key::Enter},
      {"Ins switches to inserting", "hello", 10, false, InputFilter::Any, false, {key::Ins, 'J', key::Enter}, "Jhello", key::Enter},
      {"End then type appends", "abc", 10, false, InputFilter::Any, false, {key::End, 'd', key::Enter}, "abcd", key::Enter},
      {"Left from the end overwrites the last", "abc", 10, false, InputFilter::Any, false, {key::End, key::Left, 'X', key::Enter}, "abX", key::Enter},
      {"Right stops after the text", "ab", 10, false, InputFilter::Any, false, {key::Right, key::Right, key::Right, key::Right, 'c', key::Enter}, "abc", key::Enter},
      {"Backspace at the end", "abc", 10, false, InputFilter::Any, false, {key::End, key::Backspace, key::Enter}, "ab", key::Enter},
      {"Backspace at the start does nothing", "abc", 10, false, InputFilter::Any, false, {key::Backspace, key::Enter}, "abc", key::Enter},
      {"Backspace in the middle", "abcd", 10, false, InputFilter::Any, false, {key::Right, key::Right, key::Backspace, key::Enter}, "acd", key::Enter},
      {"Del under the cursor", "abc", 10, false, InputFilter::Any, false, {key::Del, key::Enter}, "bc", key::Enter},
      {"Del at the end does nothing", "abc", 10, false, InputFilter::Any, false, {key::End, key::Del, key::Enter}, "abc", key::Enter},
      {"Ctrl+Right steps to the next word", "one two  three", 20, false, InputFilter::Any, false, {key::CtrlRight, key::CtrlRight, 'X', key::Enter}, "one two  Xhree", key::Enter},
      {"Ctrl+Left steps back to a word's start", "one two  three", 20, false, InputFilter::Any, false, {key::End, key::CtrlLeft, key::CtrlLeft, 'X', key::Enter}, "one Xwo  three", key::Enter},
      {"Ctrl+Left at the start stays", "one", 20, false, InputFilter::Any, false, {key::CtrlLeft, 'X', key::Enter}, "Xne", key::Enter},
      {"Ctrl+End deletes to the end", "abcdef", 10, false, InputFilter::Any, false, {key::Right, key::Right, key::CtrlEnd, key::Enter}, "ab", key::Enter},
      {"Home after moving", "abc", 10, false, InputFilter::Any, false, {key::End, key::Home, 'X', key::Enter}, "Xbc", key::Enter},
      {"digits only", "", 10, false, InputFilter::Digits, false, {'1', 'a', '2', ' ', '-', '3', key::Enter}, "123", key::Enter},
      {"full field takes no more", "", 3, false, InputFilter::Any, false, {'a', 'b', 'c', 'd', key::Enter}, "abc", key::Enter},
      {"full field inserts nothing", "abc", 3, true, InputFilter::Any, false, {'x', key::Enter}, "abc", key::Enter},
      {"full field still overwrites", "abc", 3, false, InputFilter::Any, false, {key::Right, 'x', key::Enter}, "axc", key::Enter},
      {"a longer text is cut to the field", "abcdef", 4, false, InputFilter::Any, false, {key::Enter}, "abcd", key::Enter},
      {"Esc ends and keeps the edit", "abc", 10, false, InputFilter::Any, false, {key::Del, key::Esc}, "bc", key::Esc},
      {"Up is ignored by default", "abc", 10, false, InputFilter::Any, false, {key::Up, key::Down, 'x', key::Enter}, "xbc", key::Enter},
      {"Up ends with endOnUpDown", "abc", 10, false, InputFilter::Any, true, {key::Del, key::Up}, "bc", key::Up},
      {"Down ends with endOnUpDown", "abc", 10, false, InputFilter::Any, true, {key::Down}, "abc", key::Down},
      {"function keys and Tab are ignored", "ab", 10, false, InputFilter::Any, false, {key::F1, key::Tab, key::CtrlBreak, 'x', key::Enter}, "xb", key::Enter},
      {"CP437 characters are typed", "", 10, false, InputFilter::Any, false, {0x82, 0xC9, key::Enter}, "\x82\xC9", key::Enter},
  };
  for (const EditCase& c : cases) {
    pc::HeadlessConsole con;
    // Set for every case, since the insert state lives outside the editor and the Ins case changes
    // it.
    input::setInsertState(c.insert);
    for (KeyCode k : c.keys) con.pushKey(k);
    // editLine edits in place, so it gets a copy and the table stays as written.
    std::string text = c.initial;
    LineEditOptions opt;
    opt.maxLength = c.maxLength;
    opt.visibleWidth = c.maxLength;
    opt.filter = c.filter;
    opt.endOnUpDown = c.endOnUpDown;
    EXPECT_EQ(editLine(text, opt), c.ended) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
    // A key still queued means an earlier one ended the edit: were Up to end it by default, Down,
    // 'x' and Enter would be left.
    EXPECT_EQ(con.input.pending(), 0u) << c.what << ": ended early";
  }
}

TEST(LineEditor, FieldScrollsToKeepTheCursorInView) {
  pc::HeadlessConsole con;
  // A marker in the column just right of the field, which covers columns 10 to 14; drawing must
  // not reach it.
  con.video().write(3, 15, "|", 0x07);
  LineEditOptions opt;
  opt.row = 3;
  opt.col = 10;
  opt.visibleWidth = 5;
  opt.maxLength = 20;
  opt.attr = 0x1E;
  con.pushText("abcdefgh");
  con.pushKey(key::Enter);
  std::string text;
  editLine(text, opt);
  // After eight characters the cursor is at 8, so the first one shown is 8 - 5 + 1 = 4: "efgh" and
  // a blank for the cursor, with the marker untouched after it.
  EXPECT_EQ(con.text(3, 10, 6), "efgh |");
  // Column 14 holds only padding, yet it has the field's colour, because the whole width is
  // written on every draw.
  EXPECT_EQ(con.video().attrAt(3, 14), 0x1E);
  EXPECT_EQ(con.video().attrAt(3, 15), 0x07);
  // The screen column is 10 + 8 - 4.
  EXPECT_EQ(con.video().cursorCol(), 14);

  // The text is kept from the first edit but the cursor and scroll position are not: each call
  // starts at 0, so the field shows the beginning again.
  con.pushKey(key::Home);
  con.pushKey(key::Enter);
  editLine(text, opt);
  EXPECT_EQ(con.text(3, 10, 5), "abcde");
  EXPECT_EQ(con.video().cursorCol(), 10);
}

TEST(LineEditor, FullFieldAsWideAsItsTextDoesNotScroll) {
  pc::HeadlessConsole con;
  LineEditOptions opt;
  opt.row = 12;
  opt.col = 24;
  opt.visibleWidth = 2;
  opt.maxLength = 2;
  std::string text = "05";
  // Overwrites the "0"; in insert state the full text would refuse it.
  con.pushText("7");
  con.pushKey(key::End);
  con.pushKey(key::Enter);
  editLine(text, opt);
  EXPECT_EQ(text, "75");
  EXPECT_EQ(con.text(12, 24, 2), "75");
  // End puts the cursor at index 2, after the text, but it is shown at maxLength - 1 = 1, hence 24
  // + 1. Without that limit the field would scroll by one and show "5" and a blank.
  EXPECT_EQ(con.video().cursorCol(), 25);
}

// editLine returns only the key code, so a caller that treats Shift+Enter differently has to look
// at the shift flags afterwards. This checks that the edit leaves them as the ending key set them.
TEST(LineEditor, ShiftOfTheEndingKeyIsLeftForTheCaller) {
  pc::HeadlessConsole con;
  con.pushKey(key::Enter, input::kLeftShift);
  std::string text = "dir";
  EXPECT_EQ(editLine(text, LineEditOptions{}), key::Enter);
  EXPECT_TRUE(input::shiftFlags() & input::kShiftBits);
}

}  // namespace
}  // namespace kit
