// The reminder box: the message box with the reminder title above the job's text.
#include "shell/sched/reminder_box.h"

#include <string>

#include "platform/input/keys.h"
#include "shell/core/message_box.h"

namespace sched {
namespace {

// 30 columns: the box's wrapping leaves it alone on the first line.
constexpr std::string_view kTitle = "     ***** REMINDER *****     ";

}  // namespace

bool showReminder(core::Shell& shell, std::string_view text, bool repeats) {
  const std::string content = std::string(kTitle) + std::string(text);
  if (!repeats) {
    core::messageBox(shell, core::MbContinue, content);
    return false;
  }
  return core::messageBoxTurnOff(shell, core::MbEsc, content) == input::key::Esc;
}

}  // namespace sched
