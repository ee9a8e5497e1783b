// The hooks on the input wait (tick, key, mouse) and DOS's critical errors.
#include "shell/sched/interrupt_hooks.h"

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/timer.h"
#include "shell/sched/clock.h"
#include "shell/sched/critical_error.h"
#include "shell/sched/screen_blanker.h"

namespace sched {
namespace {

constexpr int kKeyDelayMs = 500;
constexpr int kKeyRate = 15;

// Every keystroke starts the idle time again; the key that wakes a blanked screen does
// nothing else.
bool keepKey(core::Shell& shell) {
  HookState& hooks = hookState();
  resetIdle(hooks);
  if (!hooks.blanked) return true;
  endBlanking(shell, hooks);
  return false;
}

// While blanked the mouse is not polled: a click there would act on a screen nobody sees.
bool keepMouseEvent(const input::MouseEvent& e) {
  HookState& hooks = hookState();
  if (hooks.blanked) return false;
  if (e.press) resetIdle(hooks);
  return true;
}

}  // namespace

HookState& hookState() {
  static HookState state;
  return state;
}

void timerTick(core::Shell& shell) {
  HookState& hooks = hookState();
  if (hooks.inCriticalError) return;
  countIdleTick(shell, hooks);
  if (hooks.clockBusy) return;
  if (hooks.clockTicks < kClockTickLimit) {
    ++hooks.clockTicks;
    return;
  }
  hooks.clockBusy = true;
  const bool fellDue = refreshClock(shell, hooks);
  hooks.clockTicks = 0;
  hooks.clockBusy = false;
  // The menu wait fires the job at once; it needs the screen back first. A pop-up list
  // keeps the job waiting, and the screen blank, until it closes.
  if (fellDue && !shell.menu.singleWindowMode) endBlanking(shell, hooks);
}

void installHooks(core::Shell& shell) {
  HookState& hooks = hookState();
  if (hooks.blanked) endBlanking(shell, hooks);
  hooks = HookState{};
  hooks.installed = true;
  // The screen may have been away (a batch run): the first tick shows the time again.
  hooks.clockTicks = kClockTickLimit;
  input::setTickHook([&shell] { timerTick(shell); });
  input::setKeyFilter([&shell](const input::KeyEvent&) { return keepKey(shell); });
  input::setMouseFilter(keepMouseEvent);
  dos::setCriticalHandler([&shell](dos::CriticalKind kind, int drive, bool) {
    return criticalError(shell, hookState(), true, int(kind), drive);
  });
}

void restoreHooks(core::Shell& shell) {
  HookState& hooks = hookState();
  if (!hooks.installed) return;
  endBlanking(shell, hooks);
  input::setTickHook(nullptr);
  input::setKeyFilter(nullptr);
  input::setMouseFilter(nullptr);
  dos::setCriticalHandler(nullptr);
  hooks.installed = false;
}

void suspendTimerWork(core::Shell&, bool suspended) { hookState().clockBusy = suspended; }

void presetClockTick(core::Shell&) { hookState().clockTicks = kClockTickLimit; }

void setKeyRate(core::Shell&) { (void)input::setTypematicRate(kKeyDelayMs, kKeyRate); }

}  // namespace sched
