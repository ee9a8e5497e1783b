// Signal-safe terminal restore: preformatted bytes and saved tty modes per slot.
#include "platform/screen/terminal_restore.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace screen {
namespace {

struct Slot {
  bool armed = false;
  int fd = -1;
  char bytes[4096];
  size_t len = 0;
  int ttyFd = -1;
  termios modes{};
  char orphanBytes[64];
  size_t orphanLen = 0;
  pid_t parent = 0;
};

Slot g_slots[2];
// Every signal whose default action ends the program.
constexpr int kSignals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGABRT, SIGSEGV, SIGBUS,  SIGFPE,
                            SIGILL,  SIGTRAP, SIGSYS,  SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
                            SIGXFSZ, SIGVTALRM, SIGPROF};
struct sigaction g_previous[std::size(kSignals)];
bool g_installed = false;

void writeAllSafe(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// Only async-signal-safe calls from here on.
void restoreAll() {
  for (Slot& s : g_slots) {
    if (!s.armed) continue;
    s.armed = false;
    if (s.fd >= 0) writeAllSafe(s.fd, s.bytes, s.len);
    if (s.fd >= 0 && s.orphanLen > 0 && getppid() != s.parent) writeAllSafe(s.fd, s.orphanBytes, s.orphanLen);
    if (s.ttyFd >= 0) tcsetattr(s.ttyFd, TCSADRAIN, &s.modes);
  }
}

void onSignal(int sig, siginfo_t* info, void*) {
  int saved = errno;
  restoreAll();
  for (size_t i = 0; i < std::size(kSignals); ++i)
    if (kSignals[i] == sig) sigaction(sig, &g_previous[i], nullptr);
  errno = saved;
  // A fault the program made itself happens again on return, now with the action it had
  // before (a core dump, or a sanitizer's report with the real address).
  if (info != nullptr && info->si_code > 0 &&
      (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL || sig == SIGTRAP))
    return;
  raise(sig);
}

void atExit() { restoreAll(); }

// A signal the program ignores stays ignored (e.g. under nohup), and one it handles
// stays its own, except those that a program catches only to end cleanly.
bool takeOver(int sig, const struct sigaction& previous) {
  bool handled = (previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL;
  if (!handled) return true;
  if (previous.sa_handler == SIG_IGN && (previous.sa_flags & SA_SIGINFO) == 0) return false;
  return sig == SIGTERM || sig == SIGHUP || sig == SIGQUIT;
}

void installOnce() {
  if (g_installed) return;
  g_installed = true;
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], nullptr, &g_previous[i]);
    if (!takeOver(kSignals[i], g_previous[i])) continue;
    struct sigaction sa {};
    sa.sa_sigaction = onSignal;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    sigaction(kSignals[i], &sa, nullptr);
  }
  std::atexit(atExit);
}

// Keeps the handlers from seeing a half-updated slot.
struct BlockSignals {
  sigset_t old;
  BlockSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &old);
  }
  ~BlockSignals() { sigprocmask(SIG_SETMASK, &old, nullptr); }
};

}  // namespace

void armRestore(RestoreSlot slot, int fd, std::string_view bytes) {
  installOnce();
  BlockSignals block;
  Slot& s = g_slots[static_cast<int>(slot)];
  s.fd = fd;
  s.len = std::min(bytes.size(), sizeof s.bytes);
  std::memcpy(s.bytes, bytes.data(), s.len);
  s.armed = true;
}

void armOrphanRestore(RestoreSlot slot, std::string_view bytes) {
  BlockSignals block;
  Slot& s = g_slots[static_cast<int>(slot)];
  s.orphanLen = std::min(bytes.size(), sizeof s.orphanBytes);
  std::memcpy(s.orphanBytes, bytes.data(), s.orphanLen);
  s.parent = getppid();
}

void saveTtyModes(RestoreSlot slot, int ttyFd) {
  BlockSignals block;
  Slot& s = g_slots[static_cast<int>(slot)];
  if (tcgetattr(ttyFd, &s.modes) == 0) s.ttyFd = ttyFd;
}

void disarmRestore(RestoreSlot slot) {
  BlockSignals block;
  Slot& s = g_slots[static_cast<int>(slot)];
  s.armed = false;
  s.ttyFd = -1;
  s.len = 0;
  s.orphanLen = 0;
}

bool restoreArmed(RestoreSlot slot) {
  BlockSignals block;
  return g_slots[static_cast<int>(slot)].armed;
}

void runRestore() {
  BlockSignals block;
  restoreAll();
}

}  // namespace screen
