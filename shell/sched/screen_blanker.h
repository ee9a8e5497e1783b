// The screen blanker: idle counting, blanking the whole screen and bringing it back.
#pragma once

#include "shell/core/shell.h"
#include "shell/sched/interrupt_hooks.h"

namespace sched {

// One tick of idleness: counts towards the delay and blanks once it is reached.
void countIdleTick(core::Shell& shell, HookState& hooks);
// A keystroke or a click: the idle time starts again.
void resetIdle(HookState& hooks);
// Saves the screen into a memory block (none to be had is fatal) and fills it with
// blanks in the blanking colour.
void blankScreen(core::Shell& shell, HookState& hooks);
// Puts the saved screen back; nothing when the screen is not blanked.
void endBlanking(core::Shell& shell, HookState& hooks);

}  // namespace sched
