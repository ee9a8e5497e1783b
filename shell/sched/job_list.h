// The job list screen (System menu "jobs"): add, edit and delete jobs.
#pragma once

#include "shell/core/shell.h"
#include "shell/tools/tools_state.h"

namespace sched {

// No job falls due while the list is open; the next job is chosen anew when it closes.
void showJobList(core::Shell& shell, tools::ToolsState& tools);

}  // namespace sched
