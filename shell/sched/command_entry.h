// The DOS command line (Tab on the main screen): a typed command with the stack of the
// last ten, run with the shell out of memory.
#pragma once

#include "shell/core/shell.h"
#include "shell/tools/tools_state.h"

namespace sched {

// Opens the pop-up over KZ_STACK.DAT. A command accepted with Enter is saved on the stack,
// written expanded into KZ_RUNX.BAT with a PAUSE after it, the settings are saved and
// pendingAction becomes ActRestart. Esc or an empty command changes nothing.
void runTypedCommand(core::Shell& shell, tools::ToolsState& tools);

}  // namespace sched
