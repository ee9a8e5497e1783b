// Asking for a tool's password (a P line) and checking the answer.
#pragma once

#include <string_view>

#include "shell/core/shell.h"

namespace tools {

constexpr std::string_view kRunPasswordPrompt = "Enter required password to keep running tool:";
constexpr std::string_view kEditPasswordPrompt = "Enter the password of this tool to edit it:";

// True when the answer matches; a wrong answer shows "Password is incorrect.", Esc fails.
bool checkToolPassword(core::Shell& shell, std::string_view stored, std::string_view prompt);

}  // namespace tools
