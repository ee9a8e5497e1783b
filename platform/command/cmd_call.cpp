// CALL: runs a batch file and comes back to the next line (a program simply runs).
#include "platform/command/commands.h"
#include "platform/command/interpreter.h"

namespace command {

void cmdCall(Interpreter& in, std::string_view args) { in.execute(args, true); }

}  // namespace command
