// The month calendar of the "kal" commands.
#pragma once

#include "shell/core/shell.h"

namespace sched {

void calendarScreen(core::Shell& shell);

}  // namespace sched
