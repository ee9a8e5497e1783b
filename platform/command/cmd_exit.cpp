// EXIT: leaves the interpreter, from the prompt or from a batch file.
#include "platform/command/commands.h"
#include "platform/command/interpreter.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Quits the command interpreter.\n"
    "\n"
    "EXIT\n";

}  // namespace

void cmdExit(Interpreter& in, std::string_view) { in.exitRequested = true; }

const InternalCommand kExitCommand{"EXIT", cmdExit, true, kUsage};

}  // namespace command
