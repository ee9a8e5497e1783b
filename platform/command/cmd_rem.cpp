// REM: a remark; nothing runs and nothing is redirected.
#include "platform/command/commands.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Records comments (remarks) in a batch file.\n"
    "\n"
    "REM [comment]\n";

}  // namespace

void cmdRem(Interpreter&, std::string_view) {}

const InternalCommand kRemCommand{"REM", cmdRem, false, kUsage};

}  // namespace command
