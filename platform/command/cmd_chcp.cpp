// CHCP: the code page, which is 437 and nothing else here.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays or sets the active code page number.\n"
    "\n"
    "CHCP [nnn]\n"
    "\n"
    "  nnn   Specifies a code page number.\n"
    "\n"
    "Type CHCP without a parameter to display the active code page number.\n"
    "Code page 437 is the only one here.\n";

}  // namespace

void cmdChcp(Interpreter&, std::string_view args) {
  std::string_view page = trim(args);
  if (page.empty())
    outLine("Active code page: 437");
  else if (page != "437")
    outLine("Invalid code page");
}

const InternalCommand kChcpCommand{"CHCP", cmdChcp, true, kUsage};

}  // namespace command
