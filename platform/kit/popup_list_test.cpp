// The pop-up list on the headless console: keys, hotkeys, clicks, and the screen put back.
#include "platform/kit/popup_list.h"

#include <gtest/gtest.h>

#include "platform/input/mouse.h"
#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"

namespace kit {
namespace {

namespace key = input::key;

const std::vector<std::string> kWhen = {
    "Always", "Once for all files", "for Final file only", "if first 2 characters of %W identical",
    "only if tool Nested", "only If tool not nested", "Cancel"};

TEST(PopupList, ArrowsAndEnterChooseAndTheScreenComesBack) {
  pc::HeadlessConsole con;
  setPopupListColours({0x70, 0x1F, 0x74});
  con.video().fill({0, 0, 24, 79}, '.', 0x07);
  screen::Screen before = con.video();
  con.pushKey(key::Down);
  con.pushKey(key::Down);
  con.pushKey(key::Up);
  // Looks at the box while the list waits for the last key.
  std::string firstRow, barRow;
  uint8_t barAttr = 0, hotAttr = 0, plainAttr = 0;
  input::setTickHook([&] {
    // With one key left, Down, Down and Up have been read and the bar is on item 1.
    if (con.input.pending() != 1) return;
    firstRow = con.text(6, 10, 10);
    barRow = con.text(7, 10, 21);
    barAttr = con.video().attrAt(7, 12);
    // The box's left edge is 10, so the frame is in column 10, a blank in 11 and the item's first
    // letter in 12.
    hotAttr = con.video().attrAt(6, 12);
    plainAttr = con.video().attrAt(6, 13);
  });
  con.pushWait(200);
  con.pushKey(key::Enter);
  std::optional<int> chosen = popupList(5, 10, kWhen, PopupListOptions{"Execute Line When...", screen::Border::Single, 0});
  EXPECT_EQ(chosen, 1);
  EXPECT_NE(firstRow.find("Always"), std::string::npos);
  // The left frame line, a blank, the 18 characters of the item and one cell of padding make up
  // the 21 read.
  EXPECT_EQ(barRow, "\xB3 Once for all files ");
  EXPECT_EQ(barAttr, 0x1F);
  EXPECT_EQ(hotAttr, 0x74);  // the "A" of "Always"
  EXPECT_EQ(plainAttr, 0x70);
  EXPECT_EQ(con.video().cells(), before.cells());
}

TEST(PopupList, HotkeysEscAndClicks) {
  struct Case {
    const char* what;
    std::vector<input::KeyCode> keys;
    // Item i is in row 5 + 1 + i, below the top frame line; row 5 itself is the frame and chooses
    // nothing, so that case needs Esc to end.
    int clickRow;  // -1: none
    std::optional<int> chosen;
  } cases[] = {
      {"hotkey letter", {'n'}, -1, 4},
      {"upper-case hotkey", {'I'}, -1, 5},
      {"hotkey inside the text", {'w'}, -1, 3},
      {"Esc cancels", {key::Down, key::Esc}, -1, std::nullopt},
      {"bar stops at the last item", {key::End, key::Down, key::Enter}, -1, 6},
      {"bar stops at the first item", {key::Down, key::Home, key::Up, key::Enter}, -1, 0},
      {"click on an item", {}, 5 + 1 + 2, 2},
      {"click on the frame does nothing", {key::Esc}, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    pc::HeadlessConsole con;
    ASSERT_TRUE(input::mouseReset());
    if (c.clickRow >= 0) con.pushClick(c.clickRow, 15);
    for (input::KeyCode k : c.keys) con.pushKey(k);
    EXPECT_EQ(popupList(5, 10, kWhen), c.chosen) << c.what;
  }
}

TEST(PopupList, StartItemAndABoxMovedOntoTheScreen) {
  pc::HeadlessConsole con;
  con.pushKey(key::Enter);
  EXPECT_EQ(popupList(23, 75, {"One", "Two", "Three"}, screen::Border::Double, 2), 2);
  con.pushWait(100);
  con.pushKey(key::Esc);
  std::string corner;
  // The box is 5 rows by 9 columns ("Three", two blanks, two frame columns), so on a screen of 25
  // by 80 its corner moves from (23, 75) to (20, 71).
  input::setTickHook([&] { corner = con.text(20, 71, 1); });
  EXPECT_EQ(popupList(23, 75, {"One", "Two", "Three"}), std::nullopt);
  EXPECT_EQ(corner, "\xDA");  // moved up and left so that all of it shows
}

}  // namespace
}  // namespace kit
