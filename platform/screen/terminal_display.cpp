// The terminal back end: raw mode, alternate screen, diff rendering, resize and restore.
#include "platform/screen/terminal_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/screen/terminal_restore.h"
#include "platform/screen/terminal_session.h"
#include "platform/screen/terminal_size.h"

namespace screen {
namespace {


// Self-pipe for SIGWINCH, so a wait can wake on a resize.
int g_resizePipe[2] = {-1, -1};
volatile sig_atomic_t g_resized = 0;
struct sigaction g_previousWinch;

void onWinch(int) {
  int saved = errno;
  g_resized = 1;
  if (g_resizePipe[1] >= 0) {
    char b = 1;
    [[maybe_unused]] ssize_t n = ::write(g_resizePipe[1], &b, 1);
  }
  errno = saved;
}

void makeRaw(termios& t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
}

}  // namespace

struct TerminalDisplay::TtyModes {
  termios modes{};
  bool valid = false;
};

std::unique_ptr<TerminalDisplay> TerminalDisplay::open() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))
    return std::make_unique<TerminalDisplay>(STDIN_FILENO, STDOUT_FILENO);
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  auto d = std::make_unique<TerminalDisplay>(fd, fd);
  d->ownedFd_ = fd;
  return d;
}

TerminalDisplay::TerminalDisplay(int inFd, int outFd, const std::string& term)
    : inFd_(inFd),
      outFd_(outFd),
      ttyFd_(isatty(inFd) ? inFd : outFd),
      original_(std::make_unique<TtyModes>()),
      caps_(TerminalCaps::load(term)),
      renderer_(&caps_) {
  readSize();
  original_->valid = tcgetattr(ttyFd_, &original_->modes) == 0;
  saveTtyModes(RestoreSlot::Display, ttyFd_);
  if (!insideTerminalSession()) {
    ownsSession_ = true;
    setenv(kSessionVariable, "1", 1);
  }
  if (g_resizePipe[0] < 0 && pipe2(g_resizePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    g_resizePipe[0] = g_resizePipe[1] = -1;
  struct sigaction sa {};
  sa.sa_handler = onWinch;
  // File reads elsewhere must not fail with EINTR on a resize; the input wait's poll
  // is woken by the pipe all the same.
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGWINCH, &sa, &g_previousWinch);
  enter(false);
}

TerminalDisplay::~TerminalDisplay() {
  // At exit() the restore slot may have run already; the terminal is then put back.
  if (restoreArmed(RestoreSlot::Display)) {
    if (!suspended_) leave();
    disarmRestore(RestoreSlot::Display);
    if (ownsSession_) writeAll(caps_.leaveAlt);
  }
  if (ownsSession_) unsetenv(kSessionVariable);
  sigaction(SIGWINCH, &g_previousWinch, nullptr);
  if (ownedFd_ >= 0) ::close(ownedFd_);
}

void TerminalDisplay::readSize() {
  int rows = 0, cols = 0;
  if (terminalSize(outFd_, rows, cols)) {
    rows_ = rows;
    cols_ = cols;
  }
}

int TerminalDisplay::availableRows() const { return rows_; }

int TerminalDisplay::resizeFd() const { return g_resizePipe[0]; }

bool TerminalDisplay::checkResize() {
  if (!g_resized) return false;
  g_resized = 0;
  char buf[64];
  while (g_resizePipe[0] >= 0 && ::read(g_resizePipe[0], buf, sizeof buf) > 0) {
  }
  readSize();
  renderer_.invalidate();
  return true;
}

void TerminalDisplay::enter(bool resuming) {
  if (original_->valid) {
    termios t = original_->modes;
    makeRaw(t);
    tcsetattr(ttyFd_, TCSADRAIN, &t);
  }
  std::string out;
  // A child may have left the alternate screen on its way out (its own rmcup); the
  // session is meant to be on it, so a resume enters it again whoever owns the session.
  if (ownsSession_ || resuming) out += caps_.enterAlt;
  out += enableModes_;
  writeAll(out);
  renderer_.invalidate();
  updateRestoreBuffer();
}

void TerminalDisplay::leave() {
  std::string out = disableModes_;
  if (haveLast_) renderer_.parkCursor(last_, out);
  renderer_.resetTerminalState(out);
  writeAll(out);
  if (original_->valid) tcsetattr(ttyFd_, TCSADRAIN, &original_->modes);
  renderer_.invalidate();
}

void TerminalDisplay::updateRestoreBuffer() {
  std::string bytes = disableModes_ + caps_.reset + caps_.cursorShow;
  if (ownsSession_) bytes += caps_.leaveAlt;
  armRestore(RestoreSlot::Display, outFd_, bytes);
  if (!ownsSession_) armOrphanRestore(RestoreSlot::Display, caps_.leaveAlt);
}

void TerminalDisplay::writeAll(std::string_view bytes) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  while (n > 0) {
    ssize_t w = ::write(outFd_, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == EAGAIN) {
      pollfd pfd{outFd_, POLLOUT, 0};
      poll(&pfd, 1, 100);
      continue;
    }
    if (w <= 0) return;  // the terminal is gone; nothing more can be shown
    p += w;
    n -= static_cast<size_t>(w);
  }
}

void TerminalDisplay::showEnlargeRequest(int wantedRows) {
  std::string text = "Please enlarge the terminal to " + std::to_string(kColumns) + " x " +
                     std::to_string(wantedRows) + " (it is " + std::to_string(cols_) + " x " +
                     std::to_string(rows_) + ")";
  if (static_cast<int>(text.size()) > cols_) text.resize(cols_);
  writeAll(caps_.reset + caps_.clear + text);
}

void TerminalDisplay::present(const Screen& s) {
  last_ = s;
  haveLast_ = true;
  if (suspended_) return;
  checkResize();
  if (cols_ < kColumns || rows_ < s.rows()) {
    // Nothing sensible fits: ask for room and wait until the window has it.
    int shownCols = -1, shownRows = -1;
    while (cols_ < kColumns || rows_ < s.rows()) {
      if (shownCols != cols_ || shownRows != rows_) {
        showEnlargeRequest(s.rows());
        shownCols = cols_;
        shownRows = rows_;
      }
      pollfd pfd{g_resizePipe[0], POLLIN, 0};
      poll(&pfd, g_resizePipe[0] >= 0 ? 1 : 0, 250);
      g_resized = 1;  // a missed signal must not leave us waiting forever
      checkResize();
    }
    renderer_.invalidate();
  }
  std::string out;
  renderer_.render(s, out);
  writeAll(out);
}

void TerminalDisplay::suspend() {
  if (suspended_) return;
  leave();
  suspended_ = true;
}

void TerminalDisplay::resume() {
  if (!suspended_) return;
  suspended_ = false;
  readSize();
  enter(true);
  if (haveLast_) present(last_);
}

void TerminalDisplay::writeRaw(std::string_view bytes) { writeAll(bytes); }

void TerminalDisplay::bell() {
  if (!suspended_) writeAll("\a");
}

void TerminalDisplay::addModeStrings(std::string enable, std::string disable) {
  enableModes_ += enable;
  disableModes_ = disable + disableModes_;
  if (!suspended_) writeAll(enable);
  updateRestoreBuffer();
}

}  // namespace screen
