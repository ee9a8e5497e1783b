// One key from the console: the type-ahead first, then the terminal or standard input.
#pragma once

#include <optional>

#include "platform/input/keys.h"

namespace command {

// Waits for a key; nullopt when standard input has ended.
std::optional<input::KeyEvent> readConsoleKey();
// Puts the terminal back when a signal ends the program inside readConsoleKey;
// async-signal-safe.
void restoreConsoleModes();

}  // namespace command
