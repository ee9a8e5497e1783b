// CTTY: the console is this terminal; CON is accepted, another device is not.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"

namespace command {

void cmdCtty(Interpreter&, std::string_view args) {
  std::string device = upper(trim(args));
  if (device.ends_with(":")) device.pop_back();
  if (device.empty())
    outLine(kRequiredParameterMissing);
  else if (device != "CON")
    outLine("Invalid device");
}

}  // namespace command
