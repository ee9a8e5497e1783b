// VER: the version of this DOS.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"

namespace command {

void cmdVer(Interpreter&, std::string_view) {
  out("\r\n");
  outLine("VORTALIX DOS Version 6.0");
}

}  // namespace command
