// BREAK: whether DOS looks for Ctrl+C during its calls. Ctrl+C is always seen here; the
// setting is kept and shown as DOS keeps it.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"

namespace command {

namespace {
bool breakOn = false;
}

void cmdBreak(Interpreter&, std::string_view args) {
  std::string word = upper(trim(args));
  if (word.empty())
    outLine(breakOn ? "BREAK is on" : "BREAK is off");
  else if (word == "ON")
    breakOn = true;
  else if (word == "OFF")
    breakOn = false;
  else
    outLine(kMustSpecifyOnOrOff);
}

}  // namespace command
