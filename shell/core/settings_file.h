// KZ_INIT1.DAT / KZ_INIT2.DAT: the settings block and tree blocks, read at start, written on the way out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/core/shell.h"

namespace core {

// homeDir from the program's own DOS path: cut after its last backslash, upper case.
std::string homeDirOf(std::string_view programPath);
// "KZ_INIT1.DAT" or "KZ_INIT2.DAT".
std::string settingsFileName(char initDigit);

// Reads the settings of the file the argument's first character selects (none: "1"),
// with the first-run processing; a missing, unreadable or short file is fatal.
void loadSettings(Shell& shell, std::optional<std::string_view> argument);
// Writes the file for the drive the shell stands on (KZ_INIT1 on the home drive).
void saveSettings(Shell& shell);

}  // namespace core
