// Asking for a tool's password (a P line) and checking the answer.
#include "shell/tools/tool_password.h"

#include "shell/core/message_box.h"
#include "shell/tools/tool_record.h"

namespace tools {

bool checkToolPassword(core::Shell& shell, std::string_view stored, std::string_view prompt) {
  constexpr size_t kPasswordLength = 130;
  std::string answer;
  if (core::messageBoxPassword(shell, core::MbEsc, prompt, answer, kPasswordLength) == input::key::Esc)
    return false;
  if (passwordMatches(stored, answer)) return true;
  core::messageBox(shell, core::MbContinue, "Password is incorrect.");
  return false;
}

}  // namespace tools
