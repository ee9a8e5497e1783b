// CHCP: the code page, which is 437 and nothing else here.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"

namespace command {

void cmdChcp(Interpreter&, std::string_view args) {
  std::string_view page = trim(args);
  if (page.empty())
    outLine("Active code page: 437");
  else if (page != "437")
    outLine("Invalid code page");
}

}  // namespace command
