// The clock on the bottom row of the screen, and the check that marks the next job due.
#pragma once

#include <string>

#include "platform/dos/dos.h"
#include "shell/core/shell.h"
#include "shell/sched/interrupt_hooks.h"

namespace sched {

constexpr int kClockRow = 24;  // of 25; the extra rows move it down
constexpr int kClockCol = 71;

// The time in 12-hour style, seven characters: " 1:45pm", "12:05pm", " 0:30am".
std::string clockText(int hour, int minute);
// True when the next job's date and minute have come at `now` (the due flag is set then).
bool markJobDue(core::Shell& shell, const dos::DateTime& now);
// Reads the time, checks for a due job and draws the clock; the bell sounds once when
// the job fell due just now, and then the answer is true.
bool refreshClock(core::Shell& shell, const HookState& hooks);

}  // namespace sched
