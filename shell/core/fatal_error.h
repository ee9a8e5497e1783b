// The shell's fatal paths: system-file errors, read/write errors, memory, termination.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "shell/core/shell.h"

namespace core {

// Abandons whatever runs and continues with the exit sequence (throws FatalExit).
[[noreturn]] void terminateShell(Shell& shell);

// "Error occurred on the system file: ..." with the name and the DOS error's name.
std::string systemFileMessage(std::string_view name, dos::Error error);
// Shows the system-file message and terminates; returns only when toleratedOpenFailure
// was set (it is cleared then).
void fatalFileError(Shell& shell, std::string_view name, dos::Error error);
// A read, write or seek failed (during a compression: the compression failure).
[[noreturn]] void fatalReadWriteError(Shell& shell);
[[noreturn]] void fatalMemoryError(Shell& shell);

}  // namespace core
