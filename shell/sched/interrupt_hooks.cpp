// The hooks on the input wait (tick, key, mouse) and DOS's critical errors; the System
// Commands for the blanker delay, keyboard clearing, the key rate and the mouse.
#include "shell/sched/interrupt_hooks.h"

#include <string>
#include <string_view>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/timer.h"
#include "platform/kit/line_editor.h"
#include "shell/core/menu_lines.h"
#include "shell/sched/clock.h"
#include "shell/sched/critical_error.h"
#include "shell/sched/screen_blanker.h"

namespace sched {
namespace {

constexpr int kKeyDelayMs = 500;
constexpr int kKeyRate = 15;
constexpr int kMouseWidth = 640;
constexpr int kMouseHeight = 200;
constexpr size_t kBlankerDigits = 2;

constexpr std::string_view kBlankerPrompt =
    "Number of minutes keyboard idle before screen blanked (1-99, 0=no screen blanking)";
constexpr std::string_view kClearingDisabled = "Keyboard clearing is now disabled!";
constexpr std::string_view kKeyRateOn =
    "VORTALIX will now adjust your key rate the next time  you start up VORTALIX.";
constexpr std::string_view kKeyRateOff =
    "VORTALIX will no longer adjust your key rate, but you must reboot your computer to undo previous "
    "adjustments.";
constexpr std::string_view kNoMouseDriver = "No mouse driver is active. Mouse could not be turned on.";

void redrawMenuWords(core::Shell& shell) {
  core::refreshToggleLabels(shell);
  core::drawMenuLines(shell);
}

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

void blankerCommand(core::Shell& shell) {
  const uint8_t delay = shell.settings.blankerMinutes();
  std::string digits{char('0' + delay / 10 % 10), char('0' + delay % 10)};
  if (core::messageBoxInput(shell, core::MbInput | core::MbEsc | core::MbReplace, kBlankerPrompt, digits, kBlankerDigits,
                            kit::InputFilter::Digits) == input::key::Esc)
    return;
  // An emptied field is no number: the delay stays as it was.
  int minutes = 0;
  bool any = false;
  for (char c : digits) {
    if (c < '0' || c > '9') continue;
    minutes = minutes * 10 + (c - '0');
    any = true;
  }
  if (any) shell.settings.setBlankerMinutes(uint8_t(minutes));
}

void keyboardClearingCommand(core::Shell& shell) {
  core::SettingsBlock& s = shell.settings;
  s.setKeyboardClearing(!s.keyboardClearing());
  std::string text(kClearingDisabled);
  if (s.keyboardClearing()) text.replace(text.find("dis"), 3, " en");
  core::messageBox(shell, core::MbContinue, text);
  redrawMenuWords(shell);
}

void keyRateCommand(core::Shell& shell) {
  core::SettingsBlock& s = shell.settings;
  s.setKeyRate(!s.keyRate());
  core::messageBox(shell, core::MbContinue, s.keyRate() ? kKeyRateOn : kKeyRateOff);
  redrawMenuWords(shell);
}

void mouseCommand(core::Shell& shell) {
  core::SettingsBlock& s = shell.settings;
  if (s.mouse()) {
    input::mouseHide();
    s.setMouse(false);
  } else if (!input::mouseReset()) {
    core::messageBox(shell, core::MbContinue, kNoMouseDriver);
  } else {
    s.setMouse(true);
    input::mouseSetRange(0, kMouseWidth - 1, 0, kMouseHeight - 1 + 8 * shell.layout.extraRows);
  }
  redrawMenuWords(shell);
}

}  // namespace sched
