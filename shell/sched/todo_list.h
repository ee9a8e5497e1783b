// The to-do list screen (main menu "z:todo").
#pragma once

#include "shell/core/shell.h"

namespace sched {

void todoListScreen(core::Shell& shell);

}  // namespace sched
