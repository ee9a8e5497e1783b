// What must be undone on the terminal however the program ends, signals included.
#pragma once

#include <string_view>

namespace screen {

// Undone in this order: the display's modes first, then the session's alternate screen.
enum class RestoreSlot { Display, Session };

// On any signal that ends the program (one it ignores excepted) or exit() these bytes are written to fd; the handlers then let the
// signal end the program as it would have.
void armRestore(RestoreSlot slot, int fd, std::string_view bytes);
// Written after the slot's bytes only when the parent the program has now is gone by then:
// the program was orphaned, and the session's first program above it, which would have
// left the alternate screen, may be gone with it.
void armOrphanRestore(RestoreSlot slot, std::string_view bytes);
// Also puts back the tty modes ttyFd has now.
void saveTtyModes(RestoreSlot slot, int ttyFd);
void disarmRestore(RestoreSlot slot);
// False once the slot has run (exit() got there before the owner's destructor).
bool restoreArmed(RestoreSlot slot);
// Runs every armed slot now and disarms it (what the handlers do).
void runRestore();

}  // namespace screen
