// The resident hooks: timer, keyboard, critical errors, the screen blanker and the key rate.
#pragma once

#include "shell/core/shell.h"

namespace sched {

// Entry and exit of the shell: hook the timer, keyboard and critical-error handlers and
// take them down again.
void installHooks(core::Shell& shell);
void restoreHooks(core::Shell& shell);
// Start-up steps 2 and 9: the periodic work waits while the mode and settings change.
void suspendTimerWork(core::Shell& shell, bool suspended);
// Start-up step 26: the next tick refreshes the clock and checks for a due job.
void presetClockTick(core::Shell& shell);
// Start-up step 7, when the key-rate setting is on.
void setKeyRate(core::Shell& shell);

// System menu commands.
void blankerCommand(core::Shell& shell);
void mouseCommand(core::Shell& shell);
void keyboardClearingCommand(core::Shell& shell);
void keyRateCommand(core::Shell& shell);

}  // namespace sched
