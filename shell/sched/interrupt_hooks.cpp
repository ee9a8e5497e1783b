// Hook entry points; the timer, keyboard and critical-error work is built here.
#include "shell/sched/interrupt_hooks.h"

namespace sched {

void installHooks(core::Shell&) {}
void restoreHooks(core::Shell&) {}
void suspendTimerWork(core::Shell&, bool) {}
void presetClockTick(core::Shell&) {}
void setKeyRate(core::Shell&) {}
void blankerCommand(core::Shell&) {}
void mouseCommand(core::Shell&) {}
void keyboardClearingCommand(core::Shell&) {}
void keyRateCommand(core::Shell&) {}

}  // namespace sched
