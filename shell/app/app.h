// The shell program's state: the core's core::Shell and the subsystems' own state beside it.
#pragma once

#include "shell/core/shell.h"
#include "shell/files/file_manager.h"
#include "shell/tools/tool_slots.h"
#include "shell/tools/tools_state.h"

namespace app {

// Not copyable: the subsystems' hooks point into it.
struct App {
  core::Shell shell;
  // Installs the Directory Tree and Files windows' hooks; Enter on a file runs SYS_RUN.
  files::FileManager files{shell, [this] { tools::runSlot(shell, tools, tools::kSlotRun); }};
  tools::ToolsState tools{files};
};

}  // namespace app
