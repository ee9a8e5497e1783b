// KZ_JOBS!.DAT: the next due job, the job list screen and firing a due job.
#pragma once

#include "shell/core/shell.h"

namespace sched {

// Start-up: finds the earliest job that is not switched off into the settings' next-job
// field. Until the jobs file is read here, no job is known.
void findNextJob(core::Shell& shell);
// The System menu's "jobs" command.
void jobListScreen(core::Shell& shell);
// Esc on the main screen while the next job is due.
void fireDueJob(core::Shell& shell);

}  // namespace sched
