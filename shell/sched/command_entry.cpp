// Command entry point.
#include "shell/sched/command_entry.h"

namespace sched {

void commandEntry(core::Shell&) {}

}  // namespace sched
