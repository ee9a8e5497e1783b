// The terminal source on a pipe: bytes in, decoded events out, a hang-up without a spin.
#include "platform/input/terminal_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace input {
namespace {

// Feeds raw terminal bytes to a TerminalInput through a real pipe and checks the events that poll
// returns. Tests write to fds[1] and the source reads fds[0]; the destructor closes both ends,
// except a writer already closed and marked -1. The null display leaves out resizing and mode
// switches.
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
    fds[1] = -1;
  }
};

TEST(TerminalInput, DecodesWhatIsReadAndKeepsTheRestForLater) {
  Pipe p;
  TerminalInput in(p.fds[0], nullptr, true);
  EXPECT_FALSE(in.poll(0));
  // One write holds three events, so the later polls are served from what is already decoded.
  // Mouse reports count from 1: 3;2 becomes column 2, row 1.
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
  // After the hang-up poll waits out its timeout and returns empty.
  EXPECT_FALSE(in.poll(5));
  EXPECT_FALSE(in.poll(0));
  EXPECT_FALSE(in.hasMouse());
  EXPECT_FALSE(in.setKeyRepeat(500, 15));  // a pipe is no console
}

}  // namespace
}  // namespace input
