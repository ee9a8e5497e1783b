// DOS command entry with the command stack (Tab on the main screen).
#pragma once

#include "shell/core/shell.h"

namespace sched {

void commandEntry(core::Shell& shell);

}  // namespace sched
