// The session mark and the alternate screen held across a chain of programs.
#include "platform/screen/terminal_session.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/screen/terminal_caps.h"
#include "platform/screen/terminal_restore.h"

namespace screen {

// Lets the first program of a chain enter the alternate screen, with an environment variable its
// children inherit as the mark. begin() records ownership, sets the mark and arms the restore
// slot; the destructor undoes this only in the owner.
bool insideTerminalSession() { return std::getenv(kSessionVariable) != nullptr; }
namespace {


void writeAll(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t w = ::write(fd, s.data() + done, s.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    done += static_cast<size_t>(w);
  }
}

}  // namespace

TerminalSession::TerminalSession() {
  if (isatty(STDOUT_FILENO)) begin(STDOUT_FILENO, "");
}

TerminalSession::TerminalSession(int fd, const std::string& term) { begin(fd, term); }

void TerminalSession::begin(int fd, const std::string& term) {
  if (insideTerminalSession()) return;
  TerminalCaps caps = TerminalCaps::load(term);
  fd_ = fd;
  owns_ = true;
  leave_ = caps.leaveAlt;
  setenv(kSessionVariable, "1", 1);
  // Armed before the screen is switched, so a signal between the two steps still writes the leave
  // sequence.
  armRestore(RestoreSlot::Session, fd_, leave_);
  writeAll(fd_, caps.enterAlt);
}

TerminalSession::~TerminalSession() {
  if (!owns_) return;
  // A slot that has already run has written the leave sequence, which must not go out twice.
  if (restoreArmed(RestoreSlot::Session)) {
    disarmRestore(RestoreSlot::Session);
    writeAll(fd_, leave_);
  }
  unsetenv(kSessionVariable);
}

}  // namespace screen
