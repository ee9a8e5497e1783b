// REM: a remark; nothing runs and nothing is redirected.
#include "platform/command/commands.h"

namespace command {

void cmdRem(Interpreter&, std::string_view) {}

}  // namespace command
