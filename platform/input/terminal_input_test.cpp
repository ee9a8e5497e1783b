// The terminal source on a pipe: bytes in, decoded events out, a hang-up without a spin,
// and what it asks of the terminal's output.
#include "platform/input/terminal_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/input/screen_side.h"

namespace input {
namespace {

// Feeds TerminalInput bytes through a pipe in place of a tty and checks the events that poll
// returns and what reaches the output side. TerminalInput does not own its descriptor, so the pipe
// is declared before it and closed after it. A second pipe signals a window-size change, the bytes
// written are collected in a string, and a counting screen shows how often a resize repaints.
struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    for (int fd : fds)
      if (fd >= 0) ::close(fd);
  }
  void write(const std::string& s) { ASSERT_EQ(::write(fds[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
  void closeWriter() {
    ::close(fds[1]);
    // Keeps the destructor from closing the descriptor a second time.
    fds[1] = -1;
  }
};

TEST(TerminalInput, DecodesWhatIsReadAndKeepsTheRestForLater) {
  Pipe p;
  TerminalInput in(p.fds[0], nullptr, true);
  EXPECT_FALSE(in.poll(0));
  // One read takes in all three, and the decoder hands them out one per poll. In 20;5~ the 20 is
  // F9 and 5 is 1 + 4 for Ctrl; the mouse report counts from 1, so 3;2 becomes column 2, row 1.
  p.write("\x1b[20;5~x\x1b[<0;3;2M");
  auto first = in.poll(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->key, (KeyEvent{key::CtrlF9, kCtrl}));
  auto second = in.poll(0);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->key.code, 'x');
  auto third = in.poll(0);
  ASSERT_TRUE(third);
  ASSERT_EQ(third->kind, InputEvent::Kind::Mouse);
  EXPECT_EQ(third->mouse.col, 2);
  EXPECT_EQ(third->mouse.row, 1);
  EXPECT_FALSE(in.poll(0));
}

TEST(TerminalInput, HungUpInputGivesNothingAndReturns) {
  Pipe p;
  TerminalInput in(p.fds[0], nullptr, false);
  p.write("q");
  p.closeWriter();
  auto e = in.poll(0);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key.code, 'q');
  // The read now finds the end of the input and marks it closed. From then on the descriptor is
  // left out of the wait, so the 5 ms pass without a spin.
  EXPECT_FALSE(in.poll(5));
  EXPECT_FALSE(in.poll(0));
  EXPECT_FALSE(in.hasMouse());
  EXPECT_FALSE(in.setKeyRepeat(500, 15));  // a pipe is no console
}

// The terminal's output side: a pipe that signals a window-size change, and the bytes written.
struct TestOutput : TerminalOutput {
  int resizeFd() override { return resize.fds[0]; }
  bool checkResize() override {
    if (!resized) return false;
    resized = false;
    char c = 0;
    // The byte must be taken out, or the pipe stays readable and later waits wake at once.
    EXPECT_EQ(::read(resize.fds[0], &c, 1), 1);
    return true;
  }
  void writeRaw(std::string_view bytes) override { written += bytes; }
  void resizeWindow() {
    resized = true;
    resize.write("w");
  }

  Pipe resize;
  bool resized = false;
  std::string written;
};

struct CountedScreen : ScreenSide {
  CountedScreen() : previous(screenSide()) { setScreenSide(this); }
  // Puts the earlier screen back, so the global does not point at a destroyed object.
  ~CountedScreen() override { setScreenSide(previous); }
  void present(const TextPointer*) override { ++presents; }
  int rows() const override { return 25; }
  ScreenSide* previous;
  int presents = 0;
};

TEST(TerminalInput, AResizeShowsTheScreenAgainWhileItWaits) {
  Pipe tty;
  TestOutput out;
  CountedScreen screen;
  TerminalInput in(tty.fds[0], &out, true);
  EXPECT_FALSE(in.poll(0));
  EXPECT_EQ(screen.presents, 0);
  out.resizeWindow();
  // The signal ends the inner wait and repaints, then poll waits out the rest of the 20 ms.
  EXPECT_FALSE(in.poll(20)) << "a resize is no event";
  EXPECT_EQ(screen.presents, 1);
  tty.write("k");
  auto e = in.poll(-1);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->key.code, 'k');
  EXPECT_EQ(screen.presents, 1);
}

TEST(TerminalInput, MouseTrackingFollowsThePointerWhenAWaitBegins) {
  Pipe tty;
  TestOutput out;
  TerminalInput in(tty.fds[0], &out, true);
  in.setMouseVisible(true);
  EXPECT_EQ(out.written, "") << "nothing until the program waits";
  in.syncModes();
  EXPECT_EQ(out.written, "\x1b[?1003h");
  in.setMouseVisible(false);
  // A timeout of 0 skips the switch, and the change stays pending for a poll that waits.
  in.poll(0);
  EXPECT_EQ(out.written, "\x1b[?1003h") << "a poll that does not wait writes nothing";
  in.poll(1);
  EXPECT_EQ(out.written, "\x1b[?1003h\x1b[?1003l\x1b[?1002h");
  in.syncModes();
  EXPECT_EQ(out.written, "\x1b[?1003h\x1b[?1003l\x1b[?1002h") << "once per change";
  TerminalInput noMouse(tty.fds[0], &out, false);
  noMouse.setMouseVisible(true);
  noMouse.syncModes();
  EXPECT_EQ(out.written, "\x1b[?1003h\x1b[?1003l\x1b[?1002h") << "no reports asked for, no tracking";
}

}  // namespace
}  // namespace input
