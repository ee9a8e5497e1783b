// VER: the version of this DOS.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/prompt_text.h"

namespace command {

void cmdVer(Interpreter&, std::string_view) {
  out("\r\n");
  outLine(kVersionText);
}

}  // namespace command
