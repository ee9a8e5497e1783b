// VERIFY: whether writes are verified. The host checks its own writes; the setting is
// kept and shown as DOS keeps it.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"

namespace command {

namespace {
bool verifyOn = false;
}

void cmdVerify(Interpreter&, std::string_view args) {
  std::string word = upper(trim(args));
  if (word.empty())
    outLine(verifyOn ? "VERIFY is on" : "VERIFY is off");
  else if (word == "ON")
    verifyOn = true;
  else if (word == "OFF")
    verifyOn = false;
  else
    outLine(kMustSpecifyOnOrOff);
}

}  // namespace command
