// CALL: runs a batch file and comes back to the next line (a program simply runs).
#include "platform/command/commands.h"
#include "platform/command/interpreter.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Calls one batch program from another.\n"
    "\n"
    "CALL [drive:][path]filename [batch-parameters]\n"
    "\n"
    "  batch-parameters   Specifies any command-line information required by the\n"
    "                     batch program.\n";

}  // namespace

void cmdCall(Interpreter& in, std::string_view args) { in.execute(args, true); }

const InternalCommand kCallCommand{"CALL", cmdCall, true, kUsage};

}  // namespace command
