// The shell's own critical-error box: Retry or Cancel for a disk error, and a system failure.
#pragma once

#include <string>

#include "platform/dos/dos.h"
#include "shell/core/shell.h"
#include "shell/sched/interrupt_hooks.h"

namespace sched {

// The disk error's text with the drive's letter (drive 0 is A:).
std::string diskErrorText(int code, int drive);
// Asks about a disk error (Enter retries; Esc gives up and leaves DiskErrorCancelled),
// or, for any other error, reports the system failure (state 2) and answers Ignore.
dos::CriticalAnswer criticalError(core::Shell& shell, HookState& hooks, bool diskError, int code, int drive);

}  // namespace sched
