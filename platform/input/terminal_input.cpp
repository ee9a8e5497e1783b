// Reading the terminal: poll, read, decode; a window-size change repaints at once.
#include "platform/input/terminal_input.h"

#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/input/input_state.h"

namespace input {

TerminalInput::TerminalInput(int fd, TerminalOutput* output, bool mouse)
    : fd_(fd), output_(output), mouse_(mouse), start_(std::chrono::steady_clock::now()) {
  termios t{};
  if (tcgetattr(fd, &t) == 0 && (t.c_cc[VERASE] == 0x08 || t.c_cc[VERASE] == 0x7F))
    decoder_.setBackspaceByte(t.c_cc[VERASE]);
}

uint64_t TerminalInput::nowMs() {
  auto d = std::chrono::steady_clock::now() - start_;
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

bool TerminalInput::waitReadable(int ms) {
  pollfd fds[2] = {{closed_ ? -1 : fd_, POLLIN, 0}, {output_ ? output_->resizeFd() : -1, POLLIN, 0}};
  int n = ::poll(fds, 2, ms);
  if (output_ && output_->checkResize()) detail::presentScreen();
  if (n <= 0) return false;
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) return true;
  return false;
}

void TerminalInput::readInput() {
  char buf[4096];
  ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n > 0) {
    decoder_.feed(std::string_view(buf, static_cast<size_t>(n)), nowMs());
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    closed_ = true;  // hung up: wait out the timeouts instead of spinning on it
  }
}

std::optional<InputEvent> TerminalInput::poll(int timeoutMs) {
  const uint64_t start = nowMs();
  for (;;) {
    uint64_t now = nowMs();
    decoder_.expire(now);
    if (std::optional<InputEvent> e = decoder_.next()) return e;
    int remaining = -1;
    if (timeoutMs >= 0) {
      uint64_t end = start + static_cast<uint64_t>(timeoutMs);
      remaining = now >= end ? 0 : static_cast<int>(end - now);
    }
    int wait = remaining;
    int esc = decoder_.msUntilExpiry(now);
    if (esc >= 0 && (wait < 0 || esc < wait)) wait = esc;
    if (wait != 0) syncMouseTracking();
    if (waitReadable(wait))
      readInput();
    else if (remaining == 0 && esc != 0)
      return std::nullopt;
  }
}

bool TerminalInput::setKeyRepeat(int delayMs, int charsPerSecond) {
  kbd_repeat rate{delayMs, 1000 / charsPerSecond};
  return ::ioctl(fd_, KDKBDREP, &rate) == 0;
}

void TerminalInput::setMouseVisible(bool on) { wantMotion_ = on; }

// Programs show the pointer while they wait and hide it while they work, once per key;
// the tracking mode follows only when a wait begins, so a steady loop writes nothing.
void TerminalInput::syncMouseTracking() {
  if (!output_ || !mouse_ || wantMotion_ == wroteMotion_) return;
  // The tracking modes are one setting: leaving any-motion falls back to drags.
  output_->writeRaw(wantMotion_ ? "\x1b[?1003h" : "\x1b[?1003l\x1b[?1002h");
  wroteMotion_ = wantMotion_;
}

}  // namespace input
