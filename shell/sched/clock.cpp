// The clock: 12-hour text, its colour for the screen it is on, and the next job's due check.
#include "shell/sched/clock.h"

#include <array>

#include "platform/screen/display.h"

namespace sched {
namespace {

// The settings' next-job image: "S", FEh, then the key: the five date bytes and the run mode.
constexpr size_t kNextJobDate = 2;
constexpr size_t kNextJobDateSize = 5;
constexpr size_t kNextJobRunMode = 7;

// The date and minute as a job key stores them, so that bytes compare in time order.
std::array<uint8_t, kNextJobDateSize> keyDate(const dos::DateTime& t) {
  return {uint8_t(t.year - 1900), uint8_t(t.month), uint8_t(t.day), uint8_t(t.hour + 1), uint8_t(t.minute + 1)};
}

uint8_t clockColour(const core::Shell& shell, const HookState& hooks) {
  if (hooks.blanked) return shell.colour(settings::ColourItem::Blanking);
  if (shell.fullScreenEditor) return shell.colour(settings::ColourItem::ToolEditDesktop);
  return shell.colour(settings::ColourItem::CommandLines);
}

}  // namespace

std::string clockText(int hour, int minute) {
  const bool afternoon = hour >= 12;
  const int shown = hour > 12 ? hour - 12 : hour;
  std::string text(7, ' ');
  if (shown >= 10) text[0] = char('0' + shown / 10);
  text[1] = char('0' + shown % 10);
  text[2] = ':';
  text[3] = char('0' + minute / 10);
  text[4] = char('0' + minute % 10);
  text[5] = afternoon ? 'p' : 'a';
  text[6] = 'm';
  return text;
}

bool markJobDue(core::Shell& shell, const dos::DateTime& now) {
  if (!shell.settings.nextJobKnown() || shell.run.jobDue) return false;
  const auto job = shell.settings.nextJob().subspan(kNextJobDate, kNextJobDateSize);
  const auto stamp = keyDate(now);
  for (size_t i = 0; i < kNextJobDateSize; ++i) {
    if (stamp[i] != job[i]) {
      if (stamp[i] < job[i]) return false;
      break;
    }
  }
  shell.run.jobDue = true;
  return true;
}

bool refreshClock(core::Shell& shell, const HookState& hooks) {
  const dos::DateTime now = dos::now();
  const bool fellDue = markJobDue(shell, now);
  std::string text = clockText(now.hour, now.minute);
  text += shell.run.jobDue ? char(shell.settings.nextJob()[kNextJobRunMode]) : ' ';
  shell.video().write(shell.layout.mainRow(kClockRow), kClockCol, text, clockColour(shell, hooks));
  if (fellDue) screen::bell();
  return fellDue;
}

}  // namespace sched
