// Tests for navigation: bar clamping, window switching, deferred onMove, menu-line clicks.
#include "shell/core/navigation.h"

#include <gtest/gtest.h>

#include "platform/pc/headless_console.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"

namespace core {
using settings::ColourItem;
namespace {

using namespace input::key;

// Two traces: PgDn from row 8, entry 4 of 10, aims at row 24, entry 20; that is ten too far, so
// both go back ten, to 14 and 10. PgUp from row 14, entry 30, aims at row -2, entry 14, and only
// the row is limited.
TEST(MoveBar, ClampsToTheListAndTheWindow) {
  struct Case {
    uint16_t count;
    int row, index;
    input::KeyCode key;
    int step;
    int wantRow, wantIndex;
    bool clamped;
  };
  // The Files window: rows 5-20.
  const Case cases[] = {
      {40, 5, 1, Down, 16, 6, 2, false},
      {40, 5, 1, Up, 16, 5, 1, true},        // above the first entry
      {40, 20, 30, Down, 16, 20, 31, true},  // the list scrolls under the bar
      {40, 12, 40, Down, 16, 12, 40, true},  // nothing below the last entry
      {40, 12, 20, Home, 16, 5, 1, false},
      {40, 7, 3, End, 16, 20, 40, false},
      {3, 5, 1, End, 16, 7, 3, true},        // a short list ends above the last row
      {40, 6, 2, PgDn, 16, 20, 18, true},
      {40, 6, 2, PgDn, 8, 14, 10, false},    // half a window
      {40, 14, 30, PgUp, 16, 5, 14, true},
      {40, 8, 4, PgUp, 16, 5, 1, true},
      {10, 8, 4, PgDn, 16, 14, 10, true},
  };
  WindowRecord w = initialWindow(kFilesWindow);
  for (const Case& c : cases) {
    w.itemCount = c.count;
    w.cursorRow = uint8_t(c.row);
    w.currentIndex = uint16_t(c.index);
    std::optional<BarMove> m = moveBar(w, c.key, c.step);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->row, c.wantRow) << c.row << "/" << c.index << " key " << c.key;
    EXPECT_EQ(m->index, c.wantIndex) << c.row << "/" << c.index << " key " << c.key;
    EXPECT_EQ(m->clamped, c.clamped) << c.row << "/" << c.index << " key " << c.key;
  }
  // For any key that does not move the bar there is no result, and navigationLoop treats the key
  // as a possible command.
  EXPECT_FALSE(moveBar(w, 'x', 16));
}

// The two lists need their count and text before they are drawn. Only the tree counts its onMove
// calls, and it starts as the current window.
struct NavigationTest : ::testing::Test {
  pc::HeadlessConsole console;
  Shell shell;
  int moves = 0;
  NavigationTest() {
    initMenuTexts(shell);
    paintMainScreen(shell);
    for (uint8_t n : {kDirectoryTreeWindow, kFilesWindow}) {
      WindowRecord& w = shell.window(n);
      w.itemCount = 30;
      w.lineText = [](uint16_t i) { return " ENTRY" + std::to_string(i); };
    }
    shell.window(kDirectoryTreeWindow).onMove = [this] { ++moves; };
    shell.settings.setCurrentWindow(kDirectoryTreeWindow);
    drawWindow(shell, shell.window(kFilesWindow), RedrawContents);
    drawWindow(shell, shell.window(kDirectoryTreeWindow), RedrawContents);
  }
};

// The five Down keys arrive together, so another key is already waiting while they are handled,
// and onMove runs only in the 100 ms pause. The bar goes from entry 1 on row 5 to entry 6 on row
// 10, and row 5 gets its normal colour back.
TEST_F(NavigationTest, HeldDownMovesTheBarAndCallsOnMoveOnceTypingStops) {
  console.typingGapMs = 0;
  for (int i = 0; i < 5; ++i) console.pushKey(Down);
  console.pushWait(100);
  console.pushKey('q');
  input::KeyEvent k = navigationLoop(shell);
  EXPECT_EQ(k.code, 'q');
  EXPECT_EQ(shell.window(kDirectoryTreeWindow).currentIndex, 6);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(shell.video().readText(10, 29, 8), " ENTRY6 ");
  EXPECT_EQ(shell.video().attrAt(10, 29), shell.colour(ColourItem::CurrentEntries));
  EXPECT_EQ(shell.video().attrAt(5, 29), shell.colour(ColourItem::Entries));
}

TEST_F(NavigationTest, WorkLeftByACommandWaitsUntilItsScreenIsOut) {
  // A list with attributes still to read; what the screen showed when they were read.
  struct Unfinished : NoFileManager {
    explicit Unfinished(pc::HeadlessConsole& shown) : console(shown) {}
    bool fileListUnfinished() const override { return unfinished > 0; }
    void finishFileList() override {
      // Reads the terminal and not the screen in memory, to show that the list was presented
      // before this call.
      shownWhenFinishing = console.display.frame().readText(5, 29, 8);
      --unfinished;
    }
    pc::HeadlessConsole& console;
    int unfinished = 1;
    std::string shownWhenFinishing;
  } files(console);
  shell.setFileManager(&files);
  console.pushKey('q');
  EXPECT_EQ(navigationLoop(shell).code, 'q');
  EXPECT_EQ(files.unfinished, 0);  // done once, before the key was taken
  EXPECT_EQ(files.shownWhenFinishing, " ENTRY1 ");
  // The file manager is local to this test while the shell belongs to the fixture and outlives it,
  // so the shell must let go of it here.
  shell.setFileManager(nullptr);
}

// Both keys can reach an entry outside the shown part without moveBar reporting a clamp. This
// checks the redraw that comes from comparing the first shown entry before and after.
TEST_F(NavigationTest, EndAndHomeShowTheEntryUnderTheBar) {
  console.pushKey(End);
  console.pushKey('q');
  navigationLoop(shell);
  WindowRecord& w = shell.window(kDirectoryTreeWindow);
  EXPECT_EQ(w.currentIndex, 30);
  EXPECT_EQ(shell.video().readText(w.cursorRow, 29, 8), " ENTRY30");
  console.pushKey(Home);
  console.pushKey('q');
  navigationLoop(shell);
  EXPECT_EQ(w.currentIndex, 1);
  EXPECT_EQ(shell.video().readText(w.cursorRow, 29, 8), " ENTRY1 ");
}

// The first Right goes from the tree to Files, the second wraps round to Pages, and Left later
// wraps back. Each round needs the 'q', because navigationLoop uses up the arrows itself and would
// not return.
TEST_F(NavigationTest, LeftAndRightSwitchWindowsWithWrapAround) {
  console.pushKey(Right);
  console.pushKey(Right);
  console.pushKey('q');
  navigationLoop(shell);
  EXPECT_EQ(shell.settings.currentWindow(), kPagesWindow);
  EXPECT_EQ(shell.video().attrAt(3, 1), shell.colour(ColourItem::ActiveBorders));
  EXPECT_EQ(shell.video().attrAt(3, 49), shell.colour(ColourItem::InactiveBorders));
  console.pushKey(Left);
  console.pushKey('q');
  navigationLoop(shell);
  EXPECT_EQ(shell.settings.currentWindow(), kFilesWindow);
  EXPECT_EQ(shell.settings.currentFileName(), "ENTRY1") << "the Files bar gives the current file";
}

TEST_F(NavigationTest, MenuLineClicksFindTheHighlightedHotkey) {
  struct Case {
    size_t menu;
    std::string_view word;  // clicked on its first character
    int offset;             // from the word's start
    std::optional<input::KeyEvent> key;
  };
  // An offset inside the word checks the way back to its start: "*view" clicked on its 'e' still
  // gives 'v'. Clicks on a space or a slash give nothing.
  const Case cases[] = {
      {kMainMenu, "*view", 0, input::KeyEvent{'v', 0}},
      {kMainMenu, "*view", 3, input::KeyEvent{'v', 0}},
      {kMainMenu, "toggtime", 0, input::KeyEvent{'g', 0}},
      {kMainMenu, "swap", 1, input::KeyEvent{'w', 0}},
      {kMainMenu, " del", 0, std::nullopt},
      {kMainMenu, "/jump", 0, std::nullopt},
      {kMainMenu, ":stack", 0, input::KeyEvent{Tab, 0}},
      {kMainMenu, "upr-lwr", 1, input::KeyEvent{'-', 0}},
      {kSystemMenu, "<esc>", 2, input::KeyEvent{Esc, 0}},
      {kMoreFileMenu, "<spc>", 0, input::KeyEvent{Space, 0}},
      {kMoreFileMenu, "<sh-spc>", 3, input::KeyEvent{Space, input::kShiftBits}},
      {kMoreFileMenu, "<:clearmask", 4, input::KeyEvent{'<', input::kLeftShift}},
      {kMoreFileMenu, "mask ", 4, std::nullopt},
  };
  for (const Case& c : cases) {
    selectMenu(shell, c.menu);
    int row = -1, col = -1;
    // The menu lines take rows 0 and 1, so the word is looked for in both and the first match
    // counts.
    for (int r = 0; r < 2 && row < 0; ++r) {
      std::string line = shell.video().readText(r, 0, 80);
      size_t at = line.find(c.word);
      if (at != std::string::npos) row = r, col = int(at);
    }
    ASSERT_GE(row, 0) << c.word;
    std::optional<input::KeyEvent> k = menuKeyAt(shell.video(), row, col + c.offset,
                                                 shell.colour(ColourItem::MenuHotkeys), c.menu == kMainMenu);
    EXPECT_EQ(k, c.key) << c.word;
  }
}

// The first click makes Files current and chooses entry 5 on row 9. The 500 ms pause exceeds the
// 330 ms double-click time, so that click stays single. The two clicks on row 12 then move the bar
// three entries, to 8, and give Enter.
TEST_F(NavigationTest, ClickOnAFileMovesTheBarAndDoubleClickIsEnter) {
  shell.settings.setMouse(true);
  input::mouseReset();
  console.pushClick(9, 55);  // fifth row of the Files window
  console.pushWait(500);
  console.pushClick(12, 55);
  console.pushClick(12, 55);
  input::KeyEvent k = navigationLoop(shell);
  EXPECT_EQ(shell.settings.currentWindow(), kFilesWindow);
  EXPECT_EQ(k.code, Enter);
  EXPECT_EQ(shell.window(kFilesWindow).currentIndex, 8);
  EXPECT_EQ(shell.window(kFilesWindow).cursorRow, 12);
}

// Press and release are sent as separate events so that the button is down in between. Of the 600
// ms, 330 go to the double-click wait; in the rest Down repeats with waits of 4 ms. The exact
// count depends on timing, so the check asks only for more than 5.
TEST_F(NavigationTest, HeldButtonOnTheTitleRowKeepsScrolling) {
  shell.settings.setMouse(true);
  input::mouseReset();
  shell.settings.setCurrentWindow(kFilesWindow);
  input::MouseEvent press;
  press.row = 3;
  press.col = 70;  // right half: Down
  press.buttons = input::kMouseLeft;
  press.press = true;
  press.button = input::kMouseLeft;
  console.pushMouse(press);
  console.pushWait(600);
  input::MouseEvent release = press;
  release.buttons = 0;
  release.press = false;
  release.release = true;
  console.pushMouse(release);
  console.pushWait(100);
  console.pushKey('q');
  navigationLoop(shell);
  EXPECT_GT(shell.window(kFilesWindow).currentIndex, 5) << "one click, many rows";
}

// Files goes from entry 1 to 4 and back to 3, the tree from 1 to 3. Notches that also switch the
// window must move the bar of the new window, not of the old one.
TEST_F(NavigationTest, TheWheelMovesTheBarOfTheListUnderThePointer) {
  shell.settings.setMouse(true);
  input::mouseReset();
  console.pushWheel(9, 55, 3);   // over the Files window: it becomes current
  console.pushWheel(9, 55, -1);
  console.pushWheel(23, 5, 4);   // below the windows: nothing
  console.pushWheel(9, 30, 2);   // back over the tree
  console.pushWait(100);
  console.pushKey('q');
  EXPECT_EQ(navigationLoop(shell).code, 'q');
  EXPECT_EQ(shell.settings.currentWindow(), kDirectoryTreeWindow);
  EXPECT_EQ(shell.window(kFilesWindow).currentIndex, 3);
  EXPECT_EQ(shell.window(kDirectoryTreeWindow).currentIndex, 3);
}

// A list outside the main windows takes the wheel only between its own edges. Two notches move the
// bar from entry 1 to 3; the five beside the list must be lost and not added later.
TEST_F(NavigationTest, TheWheelMovesAFullScreenListOnlyUnderThePointer) {
  shell.settings.setMouse(true);
  input::mouseReset();
  WindowRecord& list = shell.window(kToolListWindow);
  list.itemCount = 30;
  list.lineText = [](uint16_t i) { return " TOOL" + std::to_string(i); };
  shell.settings.setCurrentWindow(kToolListWindow);
  console.pushWheel(list.top, list.left, 2);
  console.pushWheel(list.top, list.right + 1, 5);  // beside the list
  console.pushWait(100);
  console.pushKey('q');
  EXPECT_EQ(navigationLoop(shell).code, 'q');
  EXPECT_EQ(shell.settings.currentWindow(), kToolListWindow);
  EXPECT_EQ(list.currentIndex, 3);
}

}  // namespace
}  // namespace core
