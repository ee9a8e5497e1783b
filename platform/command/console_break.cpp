// Noting SIGINT between batch lines; a read or wait it interrupts goes on.
#include "platform/command/console_break.h"

#include <signal.h>

namespace command {

namespace {

volatile sig_atomic_t g_break = 0;

void onBreak(int) { g_break = 1; }

}  // namespace

void catchBreak() {
  struct sigaction sa{};
  sa.sa_handler = onBreak;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
}

bool takeBreak() {
  if (!g_break) return false;
  g_break = 0;
  return true;
}

}  // namespace command
