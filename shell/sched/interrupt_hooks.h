// The resident hooks: timer, keyboard, critical errors, the screen blanker and the key rate.
#pragma once

#include <cstdint>

#include "shell/core/message_box.h"
#include "shell/core/shell.h"
#include "shell/tools/resident_hooks.h"

namespace sched {

// What the hooks and the main program share. The hooks run from the input wait, so
// plain fields do; each is written by one side and read by the other.
struct HookState {
  bool installed = false;
  bool inCriticalError = false;  // the timer does nothing while the error box is up
  uint8_t clockTicks = 0;        // ticks since the last clock refresh
  bool clockBusy = false;        // a refresh runs, or start-up holds the clock back
  uint16_t idleTicks = 0;
  uint8_t idleMinutes = 0;
  bool blanked = false;
  bool pointerWasShown = false;  // shown again when the screen comes back
  core::PopupArea savedScreen{};
};

// Ticks after a refresh before the next: the first tick that finds the counter at the
// limit refreshes, so the clock is redrawn every 91 ticks (about 5 seconds).
constexpr uint8_t kClockTickLimit = 90;
constexpr uint16_t kTicksPerMinute = 1080;

// The one instance; installHooks starts it afresh.
HookState& hookState();

// Entry and exit of the shell: hook the timer, keyboard and critical-error handlers and
// take them down again.
void installHooks(core::Shell& shell);
void restoreHooks(core::Shell& shell);

// The same for an in-memory run of a tool.
class InstalledHooks : public tools::ResidentHooks {
 public:
  explicit InstalledHooks(core::Shell& shell) : shell_(shell) {}
  void release() override { restoreHooks(shell_); }
  void restore() override { installHooks(shell_); }

 private:
  core::Shell& shell_;
};
// Start-up steps 2 and 9: the periodic work waits while the mode and settings change.
void suspendTimerWork(core::Shell& shell, bool suspended);
// Start-up step 26: the next tick refreshes the clock and checks for a due job.
void presetClockTick(core::Shell& shell);
// Start-up step 7, when the key-rate setting is on.
void setKeyRate(core::Shell& shell);

// The timer's work for one tick: blanker counting, then the clock every 91 ticks.
void timerTick(core::Shell& shell);

}  // namespace sched
