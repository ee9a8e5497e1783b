// VERIFY: whether writes are verified. The host checks its own writes; the setting is
// the machine's, kept for every program of the session as DOS keeps it.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/dos/dos.h"
#include "platform/command/messages.h"

namespace command {

void cmdVerify(Interpreter&, std::string_view args) {
  std::string word = upper(trim(args));
  if (word.empty())
    outLine(dos::verifyFlag() ? "VERIFY is on" : "VERIFY is off");
  else if (word == "ON")
    dos::setVerifyFlag(true);
  else if (word == "OFF")
    dos::setVerifyFlag(false);
  else
    outLine(kMustSpecifyOnOrOff);
}

}  // namespace command
