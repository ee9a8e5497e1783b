// The headless console: what a wait shows of the video buffer, the mouse pointer in it, and
// the back ends coming back when a console ends.
#include "platform/pc/headless_console.h"

#include <gtest/gtest.h>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/timer.h"

namespace pc {
namespace {

TEST(HeadlessConsole, WaitShowsWhatWasDrawn) {
  HeadlessConsole con;
  con.video().write(0, 0, "drawn", 0x07);
  EXPECT_NE(con.display.frame().readText(0, 0, 5), "drawn");
  input::waitEvent();
  EXPECT_EQ(con.display.frame().readText(0, 0, 5), "drawn");
}

TEST(HeadlessConsole, ShownPointerIsABlockInTheFrameNotInVideoMemory) {
  HeadlessConsole con;
  con.input.setDrawsPointer(true);
  ASSERT_TRUE(input::mouseReset());
  con.video().putCell(5, 10, {'x', 0x1F});
  input::mouseShow();
  con.pushMove(5, 10);
  while (input::waitEvent() != input::WaitResult::Mouse) {
  }
  input::waitEvent();
  EXPECT_EQ(con.display.frame().cell(5, 10), (screen::Cell{'x', 0x60}));
  EXPECT_EQ(con.video().cell(5, 10), (screen::Cell{'x', 0x1F}));
  input::mouseHide();
  input::waitEvent();
  EXPECT_EQ(con.display.frame().cell(5, 10), (screen::Cell{'x', 0x1F}));
}

TEST(HeadlessConsole, TheConsoleBeforeComesBackWhenOneEnds) {
  HeadlessConsole outer;
  {
    HeadlessConsole inner;
    inner.video().write(0, 0, "inner", 0x07);
    input::waitEvent();
    EXPECT_EQ(inner.display.frame().readText(0, 0, 5), "inner");
  }
  EXPECT_NE(outer.display.frame().readText(0, 0, 5), "inner") << "the inner console's frames stayed its own";
  outer.video().write(0, 0, "outer", 0x07);
  outer.pushKey('k');
  EXPECT_EQ(input::readKey().code, 'k');
  EXPECT_EQ(outer.display.frame().readText(0, 0, 5), "outer");
}

}  // namespace
}  // namespace pc
