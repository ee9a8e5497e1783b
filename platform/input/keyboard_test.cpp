// Keyboard buffer, type-ahead file, tick and wait, and the mouse driver on the scripted input.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/input/headless_console_input.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/screen_side.h"
#include "platform/input/timer.h"

namespace input {
namespace {

// Runs the key buffer, type-ahead file, timer and mouse calls on scripted input with a clock of
// its own, so no terminal is needed. Apart from the key-code table, the tests build a
// HeadlessConsoleInput, queue keys, clicks, wheel notches or pauses on it, and call the functions
// a program would. Queued input arrives as those calls look or wait, so their order decides what
// is seen. Mouse counts read as zero until a mouseReset has found a mouse.
std::string tempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  // The process id keeps test runs that go on side by side from sharing a file.
  return std::string(dir ? dir : "/tmp") + "/" + name + "." + std::to_string(::getpid());
}

std::string slurp(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The screen as the input layer sees it: when it was last shown, and with which pointer.
struct ShownScreen : ScreenSide {
  explicit ShownScreen(HeadlessInput& in, int screenRows = 25) : input(in), rowCount(screenRows) { setScreenSide(this); }
  void present(const TextPointer* p) override {
    ++presents;
    shownAtMs = input.nowMs();
    // Copied, because presentScreen passes the address of a local that is gone once this returns;
    // null, a frame without a pointer, empties the optional.
    pointer = p ? std::optional<TextPointer>(*p) : std::nullopt;
  }
  int rows() const override { return rowCount; }

  HeadlessInput& input;
  int rowCount;
  int presents = 0;
  uint64_t shownAtMs = 0;
  std::optional<TextPointer> pointer;
};

TEST(Keys, UpperKeyFoldsOnlyLowerCaseLetters) {
  struct Case {
    KeyCode in, out;
  };
  // '`' (0x60) and '{' (0x7B) are the neighbours of a to z. extended(0x61) is 0x161, whose low
  // byte alone would pass for 'a', so upperKey folds only codes below 0x80.
  const Case cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {'Q', 'Q'}, {'`', '`'}, {'{', '{'}, {0x82, 0x82},
      {extended(0x61), extended(0x61)},  // an extended key whose scan code is 'a'
      {key::Enter, key::Enter},
  };
  for (const Case& c : cases) EXPECT_EQ(upperKey(c.in), c.out) << c.in;
}

TEST(Keyboard, StuffedKeysComeBeforeTypedOnesAndTheFileIsEmptied) {
  HeadlessConsoleInput con;
  con.typingGapMs = 0;
  std::string path = tempPath("typeahead");
  {
    std::ofstream f(path);
    // Key code, then shift flags, both in hex: 0166 is 0x100 + scan code 0x66, and 0041 02 is 'A'
    // with the left Shift bit.
    f << "0166 00\n"     // Ctrl+F9
      << "garbage\n"     // skipped
      << "0041 02\n"     // Shift+A
      << "12345 00\n";   // not a key code
  }
  setTypeAheadFile(path);
  con.pushKey('x');
  EXPECT_EQ(readKey(), (KeyEvent{key::CtrlF9, 0}));
  EXPECT_EQ(readKey(), (KeyEvent{'A', kLeftShift}));
  EXPECT_EQ(readKey(), (KeyEvent{'x', 0}));
  EXPECT_EQ(slurp(path), "");
  // A stuffer appending later is read at the next look at the buffer.
  {
    std::ofstream f(path, std::ios::app);
    f << "000D 00\n";
  }
  EXPECT_TRUE(keyAvailable());
  EXPECT_EQ(readKey().code, key::Enter);
  std::remove(path.c_str());
}

TEST(Keyboard, InsertTogglesOnArrivalAndShowsInBitSeven) {
  HeadlessConsoleInput con;
  con.pushKey(key::Ins);
  con.pushKey('a');
  con.pushKey(key::Ins, kLeftShift);
  con.pushKey('b', kLeftShift);
  EXPECT_FALSE(insertState());
  // The state flips before the event gets its flags, so Ins itself already carries bit 7.
  EXPECT_EQ(readKey(), (KeyEvent{key::Ins, kInsertState}));
  EXPECT_TRUE(insertState());
  EXPECT_EQ(readKey(), (KeyEvent{'a', kInsertState}));
  EXPECT_EQ(shiftFlags(), kInsertState);
  EXPECT_EQ(readKey().code, key::Ins);
  // Ins with Shift held flipped the state back, so the flags are 0x02 and no longer 0x82.
  EXPECT_EQ(readKey(), (KeyEvent{'b', kLeftShift}));
  EXPECT_FALSE(insertState());
  // A stuffed Ins is a code in the buffer, not a key press.
  pushKey({key::Ins, 0});
  EXPECT_EQ(readKey().code, key::Ins);
  EXPECT_FALSE(insertState());
}

TEST(Keyboard, DiscardDropsWhatArrivedButNotWhatIsTypedLater) {
  HeadlessConsoleInput con;
  con.typingGapMs = 0;
  con.pushText("abc");
  con.pushWait(100);
  con.pushKey(key::Enter);
  EXPECT_TRUE(keyAvailable());
  discardKeys();
  // Enter is still 100 ms away on the script's clock; the readKey below waits the pause out.
  EXPECT_FALSE(keyAvailable());
  EXPECT_EQ(readKey().code, key::Enter);
}

TEST(Keyboard, TypeAheadFillsTheBufferUpToAClick) {
  HeadlessConsoleInput con;
  ASSERT_TRUE(mouseReset());
  con.typingGapMs = 0;
  con.pushText("ab");
  con.pushClick(1, 1);
  con.pushKey('c');
  EXPECT_TRUE(keyAvailable());
  EXPECT_EQ(mousePresses(kMouseLeft), 1);  // the click came after both keys, before 'c'
  EXPECT_EQ(readKey().code, 'a');
  EXPECT_EQ(readKey().code, 'b');
  EXPECT_EQ(readKey().code, 'c');
}

TEST(Keyboard, TypedKeysArriveOnlyOnceTheProgramWaits) {
  HeadlessConsoleInput con;
  con.pushText("Hi!");
  EXPECT_FALSE(keyAvailable());
  std::vector<KeyEvent> got;
  for (int i = 0; i < 3; ++i) got.push_back(readKey());
  EXPECT_EQ(got, (std::vector<KeyEvent>{{'H', kLeftShift}, {'i', 0}, {'!', kLeftShift}}));
  EXPECT_EQ(con.nowMs(), 60u);
}

TEST(Keyboard, ScriptRunningDryAnswersEsc) {
  HeadlessConsoleInput con;
  testing::internal::CaptureStderr();
  // With the script empty the answer is Esc, so a test whose script is too short ends instead of
  // hanging; ranDry and the message on stderr tell it apart from a scripted Esc.
  EXPECT_EQ(readKey().code, key::Esc);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(con.input.ranDry());
  EXPECT_NE(err.find("did not give"), std::string::npos);
}

TEST(Timer, TickFollowsTheClockAtEighteenPointTwoHertz) {
  // The tick is the time times 18.2 per second, rounded down: 54 ms gives 0.98, so 0, and 55 ms
  // gives 1.001, so 1. The hour pins the rate to 18.2 exactly, 3600 x 18.2 = 65520.
  struct Case {
    uint64_t ms;
    uint32_t tick;
  } cases[] = {{0, 0}, {54, 0}, {55, 1}, {1000, 18}, {60000, 1092}, {3600000, 65520}};
  for (const Case& c : cases) {
    HeadlessConsoleInput con;
    con.advanceMs(c.ms);
    EXPECT_EQ(tickCount(), c.tick) << c.ms;
  }
}

TEST(Timer, HookRunsOncePerTickPassedAndWaitPresentsFirst) {
  HeadlessConsoleInput con;
  ShownScreen screen(con.input);
  int ticks = 0;
  setTickHook([&] { ++ticks; });
  EXPECT_EQ(waitEvent(), WaitResult::Tick);
  EXPECT_EQ(screen.presents, 1);
  EXPECT_EQ(screen.shownAtMs, 0u) << "shown before the wait, not after it";
  EXPECT_EQ(ticks, 1);
  con.advanceMs(1000);  // the program was busy for a second
  EXPECT_EQ(waitEvent(), WaitResult::Tick);
  // From about 55 ms the clock went to about 1055 ms, and 1.055 x 18.2 = 19.2. The hook runs for
  // each of the 18 ticks passed, not once for the late wait.
  EXPECT_EQ(ticks, 19);
  con.pushWait(30);
  con.pushKey('k');
  EXPECT_EQ(waitEvent(), WaitResult::Tick);
  EXPECT_EQ(waitEvent(), WaitResult::Key);
  EXPECT_EQ(waitEvent(), WaitResult::Key);  // still waiting in the buffer: no wait
  EXPECT_EQ(readKey().code, 'k');
  EXPECT_EQ(ticks, static_cast<int>(tickCount()));
  int presents = screen.presents;
  uint64_t before = con.nowMs();
  waitMs(100);
  EXPECT_EQ(screen.presents, presents + 1);
  EXPECT_EQ(screen.shownAtMs, before) << "the BIOS wait shows the screen before it waits too";
}

TEST(Timer, KeyHookSeesEveryKeyAndTheFilterCanSwallowOne) {
  HeadlessConsoleInput con;
  int hooked = 0;
  bool blanked = true;
  setKeyHook([&] { ++hooked; });
  setKeyFilter([&](const KeyEvent&) {
    bool keep = !blanked;
    blanked = false;  // the first key only wakes the screen
    return keep;
  });
  con.pushText("xy");
  EXPECT_EQ(readKey().code, 'y');
  // The hook counts the swallowed key too, while readKey goes on waiting and returns the second
  // one.
  EXPECT_EQ(hooked, 2);
}

TEST(Timer, WaitCountsClicksThatComeMeanwhile) {
  HeadlessConsoleInput con;
  ASSERT_TRUE(mouseReset());
  con.pushClick(3, 10);
  con.pushWait(100);
  con.pushClick(3, 10);
  while (waitEvent() != WaitResult::Mouse) {
  }
  // Reading clears the presses but not the releases, so further down one press is new while both
  // releases are still counted.
  EXPECT_EQ(mousePresses(kMouseLeft), 1);
  waitMs(330);
  int x = 0, y = 0;
  EXPECT_EQ(mousePresses(kMouseLeft, &x, &y), 1);  // a double click
  EXPECT_EQ(x, 80);
  EXPECT_EQ(y, 24);
  EXPECT_EQ(mouseReleases(kMouseLeft), 2);
  EXPECT_EQ(mousePresses(kMouseLeft), 0);
}

TEST(Mouse, WheelNotchesAddUpUntilReadWithTheLastPlace) {
  HeadlessConsoleInput con;
  ASSERT_TRUE(mouseReset());
  con.pushWheel(4, 10, 3);
  con.pushWheel(6, 12, -1);
  waitMs(200);
  int x = 0, y = 0;
  // 3 - 1 = 2 notches; the place is that of the second report, column 12 x 8 = 96 and row 6 x 8 =
  // 48.
  EXPECT_EQ(mouseWheel(&x, &y), 2);
  EXPECT_EQ(x, 96);
  EXPECT_EQ(y, 48);
  EXPECT_EQ(mouseWheel(), 0) << "read once";
  EXPECT_EQ(mousePresses(kMouseLeft), 0) << "a notch is no click";
}

TEST(Mouse, FilterSeesEveryEventAndCanDropOne) {
  HeadlessConsoleInput con;
  ASSERT_TRUE(mouseReset());
  int seen = 0;
  setMouseFilter([&](const MouseEvent& e) {
    ++seen;
    // Only the press is dropped. The release on row 3 is let through, so releases come to 2 and
    // presses to 1.
    return !(e.press && e.row == 3);  // the click on row 3 is taken by the filter
  });
  con.pushClick(3, 10);
  con.pushClick(5, 2);
  waitMs(200);
  EXPECT_EQ(seen, 4);
  int x = 0, y = 0;
  EXPECT_EQ(mousePresses(kMouseLeft, &x, &y), 1);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(mouseReleases(kMouseLeft), 2);
}

TEST(Mouse, StatusInPixelsWithinTheRange) {
  HeadlessConsoleInput con;
  ASSERT_TRUE(mouseReset());
  EXPECT_EQ(mouseStatus().x, 320);
  MouseEvent held;
  held.row = 24;
  held.col = 79;
  held.buttons = kMouseRight;
  held.press = true;
  held.button = kMouseRight;
  con.pushMouse(held);
  waitEvent();
  waitEvent();
  MouseStatus s = mouseStatus();
  EXPECT_EQ(s.x, 632);
  EXPECT_EQ(s.y, 192);
  EXPECT_EQ(s.buttons, kMouseRight);
  mouseSetRange(0, 639, 0, 99);
  // The new range pulls the stored 192 down to 99 at once, without another mouse event.
  EXPECT_EQ(mouseStatus().y, 99);
  mouseSetPosition(-5, 40);
  EXPECT_EQ(mouseStatus().x, 0);
  EXPECT_EQ(mouseStatus().y, 40);
  mouseShow();
  EXPECT_TRUE(con.input.mouseVisible());
  mouseHide();
  EXPECT_FALSE(con.input.mouseVisible());
}

TEST(Mouse, ShownPointerGoesWithTheScreenOnTheCellUnderTheMouse) {
  HeadlessConsoleInput con;
  ShownScreen screen(con.input);
  con.input.setDrawsPointer(true);
  ASSERT_TRUE(mouseReset());
  waitEvent();
  EXPECT_FALSE(screen.pointer) << "hidden after a reset";
  mouseShow();
  con.pushMove(5, 10);
  while (waitEvent() != WaitResult::Mouse) {
  }
  // A wait shows the screen before it waits, so the move that ended the last wait is on screen
  // only from this one.
  waitEvent();
  ASSERT_TRUE(screen.pointer);
  EXPECT_EQ(screen.pointer->row, 5);
  EXPECT_EQ(screen.pointer->col, 10);
  // The text cursor of the driver's reset: attribute bits inverted, character kept.
  EXPECT_EQ(screen.pointer->screenMask, 0x77FF);
  // For a cell of attribute 07h, 07h AND 77h is 07h, and XOR 77h makes it 70h: the colours swap.
  // The low bytes FFh and 00h leave the character alone.
  EXPECT_EQ(screen.pointer->cursorMask, 0x7700);
  mouseHide();
  waitEvent();
  EXPECT_FALSE(screen.pointer);
  // A source that leaves the pointer to the terminal gets frames without it.
  mouseShow();
  con.input.setDrawsPointer(false);
  waitEvent();
  EXPECT_FALSE(screen.pointer);
}

TEST(Mouse, ResetSpansTheRowsOfTheScreen) {
  HeadlessConsoleInput con;
  ShownScreen screen(con.input, 50);
  // The rows are read at the reset, so the screen must be installed first: 50 x 8 = 400 pixels,
  // range 0 to 399, middle 200.
  ASSERT_TRUE(mouseReset());
  EXPECT_EQ(mouseStatus().y, 200) << "in the middle";
  con.pushMove(49, 0);
  while (waitEvent() != WaitResult::Mouse) {
  }
  EXPECT_EQ(mouseStatus().y, 392);
}

TEST(Mouse, ModifiersOfAClickAreTheShiftState) {
  HeadlessConsoleInput con;
  ASSERT_TRUE(mouseReset());
  con.pushKey('A', kLeftShift);
  MouseEvent click;
  click.press = true;
  click.button = kMouseRight;
  click.buttons = kMouseRight;
  click.shift = kCtrl;
  con.pushMouse(click);
  readKey();
  // The click stands behind the key in the script and has not arrived yet; once it does, its own
  // modifiers replace the key's flags.
  EXPECT_EQ(shiftFlags(), kLeftShift);
  while (waitEvent() != WaitResult::Mouse) {
  }
  EXPECT_EQ(shiftFlags(), kCtrl);
}

TEST(Mouse, NoDriverWhenSwitchedOffOrWithoutAMouse) {
  HeadlessConsoleInput con;
  ::setenv("DOS_MOUSE", "off", 1);
  EXPECT_FALSE(mouseReset());
  ::unsetenv("DOS_MOUSE");
  // DOS_MOUSE is looked up at each reset, so unsetting it is enough.
  EXPECT_TRUE(mouseReset());
  con.input.setHasMouse(false);
  EXPECT_FALSE(mouseReset());
  mouseShow();
  EXPECT_FALSE(mouseShown());
}

}  // namespace
}  // namespace input
