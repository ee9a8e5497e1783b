// Calendar entry point.
#include "shell/sched/calendar.h"

namespace sched {

void calendarScreen(core::Shell&) {}

}  // namespace sched
