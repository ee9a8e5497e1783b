// One key from the console: the type-ahead first, then the terminal or standard input.
#pragma once

#include <optional>

#include "platform/input/keys.h"

namespace console {

// Waits for a key; nullopt when standard input has ended.
std::optional<input::KeyEvent> readConsoleKey();
// Puts the terminal back when a signal ends the program inside readConsoleKey;
// async-signal-safe.
void restoreConsoleModes();
// The same waiting at most `milliseconds` (-1: no limit); nullopt with `timedOut` set
// when no key came in time.
std::optional<input::KeyEvent> readConsoleKeyWithin(int milliseconds, bool& timedOut);

}  // namespace console
