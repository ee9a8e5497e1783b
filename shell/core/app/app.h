// The shell program's state: the core's Shell and the subsystems' own state beside it.
#pragma once

#include "shell/core/shell.h"
#include "shell/tools/tools_state.h"

namespace core {

struct App {
  Shell shell;
  tools::ToolsState tools;
};

}  // namespace core
