// The terminal back end on a pseudo-terminal: modes, alternate screen, hand-over, resize, signals.
#include "platform/screen/terminal_display.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/screen/terminal_session.h"
#include "platform/screen/terminal_size.h"

namespace screen {
namespace {

// Named outright so that the exact bytes expected below do not depend on the TERM the tests are
// run under.
constexpr const char* kTerm = "xterm-256color";

// Both ends of a pseudo-terminal: the display under test is given the slave, while the test plays
// the terminal and reads what was sent from the master.
struct Pty {
  int master = -1;
  int slave = -1;
  Pty(int rows, int cols) {
    winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
    // A failed openpty leaves both ends at -1, which the fixture's SetUp turns into a fatal
    // failure and the destructor skips.
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) master = slave = -1;
  }
  ~Pty() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  void resize(int rows, int cols) {
    winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
    // Setting the size on the master changes what the slave reports. This pty is not the test's
    // controlling terminal, so no SIGWINCH reaches the test from here and the tests raise it
    // themselves.
    ioctl(master, TIOCSWINSZ, &ws);
  }
  // Everything written so far: the test writes a mark behind it on the same terminal and
  // reads up to the mark, so nothing depends on how soon the pty passes data on.
  std::string drain() {
    static constexpr char kMark[] = "<drained>";
    // The -1 leaves out the terminating NUL, so 9 bytes go out. Reading consumes them along with
    // the output, hence each drain returns just what came since the one before.
    if (write(slave, kMark, sizeof kMark - 1) != static_cast<ssize_t>(sizeof kMark - 1)) return "<no mark>";
    std::string out = readUntil(kMark, 30000);
    size_t at = out.rfind(kMark);
    if (at == std::string::npos) return out + "<mark never came>";
    return out.substr(0, at);
  }
  // Reads until `text` has arrived or timeoutMs passed.
  std::string readUntil(const std::string& text, int timeoutMs = 5000) {
    std::string out;
    char buf[8192];
    // Each round counts as 20 ms even when data came at once, so 5000 allows 250 rounds. On a
    // timeout the caller gets whatever had arrived, and bytes that came behind `text` are returned
    // too.
    for (int waited = 0; out.find(text) == std::string::npos && waited < timeoutMs; waited += 20) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  termios modes() const {
    termios t{};
    tcgetattr(slave, &t);
    return t;
  }
};

// Raw needs all these flags off and cooked needs its three on, so a half-restored terminal, say
// with ICANON back but ECHO still off, passes neither check.
bool isRaw(const termios& t) { return !(t.c_lflag & (ICANON | ECHO | ISIG)) && !(t.c_iflag & IXON); }
bool isCooked(const termios& t) { return (t.c_lflag & ICANON) && (t.c_lflag & ECHO) && (t.c_lflag & ISIG); }

bool contains(const std::string& hay, const std::string& needle) {
  return hay.find(needle) != std::string::npos;
}

class TerminalDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The display decides in its constructor whether it owns the session, so a variable inherited
    // from the surroundings would keep it from entering the alternate screen.
    unsetenv("VORTALIX_TERMINAL_SESSION");
    ASSERT_GE(pty.master, 0);
    ASSERT_TRUE(isCooked(pty.modes()));
  }
  void TearDown() override { unsetenv("VORTALIX_TERMINAL_SESSION"); }
  Pty pty{25, 80};
};

// What the kernel says of a terminal's size, and nothing for what is no terminal.
TEST(TerminalSizeTest, RowsAndColumnsOfATerminalOnly) {
  Pty tall(43, 100);
  int rows = 0, cols = 0;
  ASSERT_TRUE(terminalSize(tall.slave, rows, cols));
  EXPECT_EQ(rows, 43);
  EXPECT_EQ(cols, 100);
  tall.resize(30, 90);
  ASSERT_TRUE(terminalSize(tall.slave, rows, cols));
  EXPECT_EQ(rows, 30);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  EXPECT_FALSE(terminalSize(pipeFds[1], rows, cols));
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST_F(TerminalDisplayTest, FirstProgramEntersTheAlternateScreenAndLeavesItRestored) {
  {
    TerminalDisplay d(pty.slave, pty.slave, kTerm);
    EXPECT_TRUE(contains(pty.drain(), "\x1b[?1049h"));
    EXPECT_NE(std::getenv("VORTALIX_TERMINAL_SESSION"), nullptr) << "children must see the session";
    EXPECT_TRUE(isRaw(pty.modes()));
    EXPECT_EQ(d.availableRows(), 25);

    Screen s;
    s.setCursorShape(CursorShape::Hidden);
    s.write(3, 4, "HELLO", 0x1E);
    d.present(s);
    std::string first = pty.drain();
    // Foreground 90+3 and background 40+4 share one CSI, the joining that ansiSgr permits.
    EXPECT_TRUE(contains(first, "\x1b[93;44mHELLO")) << first;
    d.present(s);
    EXPECT_EQ(pty.drain(), "");
    s.write(3, 4, "J", 0x1E);
    d.present(s);
    // HELLO covers columns 4 to 8 and leaves the cursor at 9; five to the left is column 4 again.
    // Only the changed cell is sent.
    EXPECT_EQ(pty.drain(), "\x1b[5DJ");  // back over HELLO, still in its colours
  }
  std::string out = pty.drain();
  EXPECT_TRUE(contains(out, "\x1b[?1049l")) << out;
  EXPECT_TRUE(contains(out, "\x1b[?25h"));
  EXPECT_TRUE(isCooked(pty.modes()));
  EXPECT_EQ(std::getenv("VORTALIX_TERMINAL_SESSION"), nullptr);
}

TEST_F(TerminalDisplayTest, InsideASessionTheScreenIsLeftAlone) {
  setenv("VORTALIX_TERMINAL_SESSION", "1", 1);
  {
    TerminalDisplay d(pty.slave, pty.slave, kTerm);
    d.present(Screen());
  }
  std::string out = pty.drain();
  // The sequence is cut before its final letter, so entering (h) and leaving (l) are both caught.
  EXPECT_FALSE(contains(out, "\x1b[?1049")) << out;
  EXPECT_NE(std::getenv("VORTALIX_TERMINAL_SESSION"), nullptr);
  EXPECT_TRUE(isCooked(pty.modes()));
}

TEST_F(TerminalDisplayTest, HeldSessionKeepsTheChainOnOneScreen) {
  {
    // Must exist before the display does: the display then finds a session running and leaves
    // entering and leaving the screen to its holder.
    TerminalSession session(pty.slave, kTerm);
    EXPECT_TRUE(session.owns());
    {
      TerminalDisplay d(pty.slave, pty.slave, kTerm);  // a program of the batch file
      d.present(Screen());
    }
    std::string during = pty.drain();
    // The first and the last match differ as soon as the sequence occurs twice.
    EXPECT_EQ(during.find("\x1b[?1049h"), during.rfind("\x1b[?1049h")) << "entered once";
    EXPECT_FALSE(contains(during, "\x1b[?1049l")) << "the program must not leave it";
  }
  EXPECT_TRUE(contains(pty.drain(), "\x1b[?1049l"));
  EXPECT_EQ(std::getenv("VORTALIX_TERMINAL_SESSION"), nullptr);
}

TEST_F(TerminalDisplayTest, SuspendHandsTheTerminalOverAndResumeRepaints) {
  TerminalDisplay d(pty.slave, pty.slave, kTerm);
  d.addModeStrings("\x1b[?1006h", "\x1b[?1006l");
  Screen s;
  s.setCursorShape(CursorShape::Hidden);
  s.write(10, 10, "KEPT", 0x07);
  d.present(s);
  EXPECT_TRUE(contains(pty.drain(), "\x1b[?1006h"));

  d.suspend();
  std::string handed = pty.drain();
  EXPECT_TRUE(contains(handed, "\x1b[?1006l"));
  EXPECT_TRUE(contains(handed, "\x1b[?25h")) << "a child needs its cursor";
  EXPECT_FALSE(contains(handed, "\x1b[?1049l")) << "the child stays on the session's screen";
  EXPECT_TRUE(isCooked(pty.modes()));
  // The frame is still kept as the last one, and resume() paints from that copy.
  d.present(s);  // drawing while the child runs shows nothing
  EXPECT_EQ(pty.drain(), "");

  d.resume();
  std::string back = pty.drain();
  EXPECT_TRUE(isRaw(pty.modes()));
  EXPECT_TRUE(contains(back, "\x1b[?1006h"));
  EXPECT_TRUE(contains(back, "\x1b[?1049h")) << "a child may have left the alternate screen";
  // The frame is unchanged, so a plain diff would send nothing; enter() invalidates the renderer
  // first, which forces the full repaint.
  EXPECT_TRUE(contains(back, "KEPT")) << "the child may have drawn over it";
  EXPECT_TRUE(contains(back, "\x1b[?25l"));
}

TEST_F(TerminalDisplayTest, BellRingsOnlyWhileTheProgramHasTheTerminal) {
  TerminalDisplay d(pty.slave, pty.slave, kTerm);
  pty.drain();
  d.bell();
  EXPECT_EQ(pty.drain(), "\a");
  d.suspend();
  pty.drain();
  d.bell();
  EXPECT_EQ(pty.drain(), "") << "the child's screen is not ours to ring";
  d.resume();
}

TEST_F(TerminalDisplayTest, ResizeIsPickedUpAndRepaints) {
  TerminalDisplay d(pty.slave, pty.slave, kTerm);
  Screen s;
  s.write(0, 0, "TOP", 0x07);
  d.present(s);
  pty.drain();
  EXPECT_FALSE(d.checkResize());
  pty.resize(50, 100);
  // raise() returns after the handler has run, so the flag is set and the byte is in the pipe
  // before the poll below.
  raise(SIGWINCH);
  pollfd p{d.resizeFd(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 1000), 1) << "the input wait can wake on a resize";
  EXPECT_TRUE(d.checkResize());
  EXPECT_EQ(d.availableRows(), 50);
  d.present(s);
  EXPECT_TRUE(contains(pty.drain(), "TOP"));
}

TEST_F(TerminalDisplayTest, TooSmallTerminalGetsARequestAndTheProgramWaits) {
  // Comes before the constructor, which reads the size.
  pty.resize(20, 60);
  TerminalDisplay d(pty.slave, pty.slave, kTerm);
  Screen s;
  s.write(24, 0, "BOTTOM ROW", 0x07);
  // present() blocks until the window is large enough, so it needs its own thread while this one
  // enlarges the terminal.
  std::thread drawing([&] { d.present(s); });
  // readUntil only reads, whereas drain would write its mark in among the drawing thread's output.
  // The request is 54 characters long and so fits the 60 columns uncut.
  std::string asked = pty.readUntil("Please enlarge the terminal to 80 x 25 (it is 60 x 20)");
  EXPECT_TRUE(contains(asked, "Please enlarge the terminal to 80 x 25 (it is 60 x 20)")) << asked;
  EXPECT_FALSE(contains(asked, "BOTTOM ROW"));
  pty.resize(30, 80);
  raise(SIGWINCH);
  // Once joined, the whole frame has been written, so the drain cannot miss part of it.
  drawing.join();
  EXPECT_TRUE(contains(pty.drain(), "BOTTOM ROW"));
}

TEST_F(TerminalDisplayTest, SignalsAndExitWithoutDestructorsStillRestoreTheTerminal) {
  // Each way out gets its own child, as it ends the process; 0 stands for a plain exit().
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGUSR1, 0}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      static TerminalDisplay* d = new TerminalDisplay(pty.slave, pty.slave, kTerm);  // never destroyed
      // Added after construction, so finding the disable string below shows that the restore bytes
      // were armed anew.
      d->addModeStrings("\x1b[?1000h", "\x1b[?1000l");
      d->present(Screen());
      if (sig != 0) kill(getpid(), sig);
      std::exit(sig == 0 ? 3 : 0);  // for a signal: reached only if it did not end the program
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (sig != 0)
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig;
    else
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    // The parent's own slave descriptor keeps the pty open after the child has gone, so its last
    // output can still be read.
    std::string out = pty.drain();
    EXPECT_TRUE(contains(out, "\x1b[?1000l")) << sig;
    size_t left = out.find("\x1b[?1049l");
    EXPECT_NE(left, std::string::npos) << sig;
    EXPECT_EQ(out.find("\x1b[?1049l", left + 1), std::string::npos) << "left once " << sig;
    // Modes belong to the terminal, not to the process, so a raw mode left by one child would also
    // carry over to the next round.
    EXPECT_TRUE(isCooked(pty.modes())) << sig;
  }
}

}  // namespace
}  // namespace screen
