// Reading a single key for PAUSE and the yes/no questions, raw on a terminal.
#include "platform/console/console_key.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>

#include "platform/input/typeahead_file.h"

namespace console {

namespace {

// The modes to put back when a signal ends us while a key is read raw.
termios g_cookedModes{};
volatile sig_atomic_t g_rawFd = -1;

std::optional<unsigned char> readByte(int fd) {
  unsigned char c = 0;
  for (;;) {
    ssize_t n = ::read(fd, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

// The rest of an escape sequence or a UTF-8 character belongs to the same key press.
void drainPending(int fd) {
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, 30) == 1 && (p.revents & POLLIN)) {
    if (!readByte(fd)) return;
  }
}

}  // namespace

std::optional<input::KeyEvent> readConsoleKey() {
  bool timedOut = false;
  return readConsoleKeyWithin(-1, timedOut);
}

std::optional<input::KeyEvent> readConsoleKeyWithin(int milliseconds, bool& timedOut) {
  timedOut = false;
  if (auto path = input::typeaheadPath()) {
    if (auto k = input::takeTypeahead(*path)) return k;
  }
  int fd = STDIN_FILENO;
  termios saved{};
  bool raw = ::isatty(fd) && ::tcgetattr(fd, &saved) == 0;
  if (raw) {
    g_cookedModes = saved;
    g_rawFd = fd;
    termios t = saved;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);  // Ctrl+C arrives as a key
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &t);
  }
  std::optional<unsigned char> c;
  pollfd p{fd, POLLIN, 0};
  if (milliseconds >= 0 && ::poll(&p, 1, milliseconds) == 0)
    timedOut = true;
  else
    c = readByte(fd);
  if (raw) {
    if (c && (*c == 0x1B || *c >= 0x80)) drainPending(fd);
    ::tcsetattr(fd, TCSANOW, &saved);
    g_rawFd = -1;
  }
  if (!c) return std::nullopt;
  uint8_t shift = (*c >= 'A' && *c <= 'Z') ? input::kLeftShift : 0;
  return input::KeyEvent{*c, shift};
}

void restoreConsoleModes() {
  if (g_rawFd >= 0) ::tcsetattr(g_rawFd, TCSANOW, &g_cookedModes);
}

}  // namespace console
