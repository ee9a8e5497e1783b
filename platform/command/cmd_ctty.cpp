// CTTY: the console is this terminal; CON is accepted, another device is not.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Changes the terminal device used to control your system.\n"
    "\n"
    "CTTY device\n"
    "\n"
    "  device   The terminal device you want to use, such as COM1.\n"
    "\n"
    "The console here is this terminal: CON is the only device.\n";

}  // namespace

void cmdCtty(Interpreter&, std::string_view args) {
  std::string device = upper(trim(args));
  if (device.ends_with(":")) device.pop_back();
  if (device.empty())
    outLine(kRequiredParameterMissing);
  else if (device != "CON")
    outLine("Invalid device");
}

const InternalCommand kCttyCommand{"CTTY", cmdCtty, true, kUsage};

}  // namespace command
