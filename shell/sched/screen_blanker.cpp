// The screen blanker: idle minutes counted in timer ticks, the screen saved while blank.
#include "shell/sched/screen_blanker.h"

#include "platform/input/mouse.h"

namespace sched {

void resetIdle(HookState& hooks) {
  hooks.idleTicks = 0;
  hooks.idleMinutes = 0;
}

void countIdleTick(core::Shell& shell, HookState& hooks) {
  const uint8_t delay = shell.settings.blankerMinutes();
  if (hooks.blanked || delay == 0) return;
  if (hooks.idleMinutes < delay) {
    if (++hooks.idleTicks == kTicksPerMinute) {
      hooks.idleTicks = 0;
      ++hooks.idleMinutes;
    }
    return;
  }
  blankScreen(shell, hooks);
}

void blankScreen(core::Shell& shell, HookState& hooks) {
  if (hooks.blanked) return;
  // Before the save: ticks that pass in the out-of-memory box must not blank again.
  resetIdle(hooks);
  hooks.pointerWasShown = input::mouseShown();
  if (hooks.pointerWasShown) input::mouseHide();
  screen::Screen& v = shell.video();
  const screen::Rect whole{0, 0, v.rows() - 1, screen::kColumns - 1};
  hooks.savedScreen = core::savePopupArea(shell, whole);
  hooks.blanked = true;
  v.fill(whole, uint8_t(' '), shell.colour(settings::ColourItem::Blanking));
}

void endBlanking(core::Shell& shell, HookState& hooks) {
  if (!hooks.blanked) return;
  core::restorePopupArea(shell, hooks.savedScreen);
  hooks.savedScreen = {};
  hooks.blanked = false;
  if (hooks.pointerWasShown) input::mouseShow();
  // The saved clock is up to five seconds old: the next tick draws it anew.
  hooks.clockTicks = kClockTickLimit;
}

}  // namespace sched
