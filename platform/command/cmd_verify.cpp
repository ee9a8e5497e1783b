// VERIFY: whether writes are verified. The host checks its own writes; the setting is
// the machine's, kept for every program of the session as DOS keeps it.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/dos/dos.h"
#include "platform/command/messages.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Tells the system whether to verify that your files are written correctly to a\n"
    "disk.\n"
    "\n"
    "VERIFY [ON | OFF]\n"
    "\n"
    "Type VERIFY without a parameter to display the current VERIFY setting.\n";

}  // namespace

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

const InternalCommand kVerifyCommand{"VERIFY", cmdVerify, true, kUsage};

}  // namespace command
