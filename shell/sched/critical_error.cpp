// The critical-error box: which text for which error, and what the answer tells DOS.
#include "shell/sched/critical_error.h"

#include <string_view>

#include "platform/input/keys.h"
#include "shell/core/message_box.h"

namespace sched {
namespace {


// Words a critical error, asks the user about it and turns the key into the answer for DOS.
// criticalError keeps inCriticalError set while the box is up, which makes timerTick return at
// once, and leaves the outcome in criticalErrorState for the code that made the failed call.
constexpr std::string_view kSystemFailureText =
    "System Failure. Program may terminate! If it does not, it is recommended that you exit VORTALIX "
    "immediately!";
constexpr std::string_view kGeneralDiskError = "General Disk Access Error (May simply be a file sharing violation).";

// The texts of error codes 0-2, split where the drive letter goes.
struct DriveText {
  std::string_view before, after;
};
constexpr DriveText kDriveTexts[] = {
    {"Write-Protect Error occurred on drive ", ":"},
    {"Drive ", ": is not known to the system."},
    {"Drive ", ": is not ready."},
};

}  // namespace

std::string diskErrorText(int code, int drive) {
  // Codes outside 0-2, negative ones included, get the general text, which names no drive.
  if (code < 0 || code >= int(std::size(kDriveTexts))) return std::string(kGeneralDiskError);
  const DriveText& t = kDriveTexts[code];
  return std::string(t.before) + char('A' + drive) + std::string(t.after);
}

dos::CriticalAnswer criticalError(core::Shell& shell, HookState& hooks, bool diskError, int code, int drive) {
  hooks.inCriticalError = true;
  // Cleared first, so that a Retry leaves None and not the state of an earlier error.
  shell.run.criticalErrorState = core::CriticalErrorState::None;
  // Stands for both the system failure and Esc; only a Retry replaces it.
  dos::CriticalAnswer answer = dos::CriticalAnswer::Ignore;
  if (!diskError) {
    core::messageBox(shell, core::MbContinue, kSystemFailureText);
    shell.run.criticalErrorState = core::CriticalErrorState::SystemFailure;
  } else if (core::messageBox(shell, core::MbRetry | core::MbEsc, diskErrorText(code, drive)) == input::key::Esc) {
    shell.run.criticalErrorState = core::CriticalErrorState::DiskErrorCancelled;
  } else {
    answer = dos::CriticalAnswer::Retry;
  }
  hooks.inCriticalError = false;
  return answer;
}

}  // namespace sched
