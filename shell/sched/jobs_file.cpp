// Jobs entry points; the jobs file itself is read and written here once it is built.
#include "shell/sched/jobs_file.h"

namespace sched {

void findNextJob(core::Shell& shell) { shell.settings.setNextJobKnown(false); }

void jobListScreen(core::Shell&) {}

void fireDueJob(core::Shell& shell) { shell.run.jobDue = false; }

}  // namespace sched
