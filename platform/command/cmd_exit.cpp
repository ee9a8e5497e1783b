// EXIT: leaves the interpreter, from the prompt or from a batch file.
#include "platform/command/commands.h"
#include "platform/command/interpreter.h"

namespace command {

void cmdExit(Interpreter& in, std::string_view) { in.exitRequested = true; }

}  // namespace command
