// BREAK: whether DOS looks for Ctrl+C during its calls. Ctrl+C is always seen here; the
// setting is the machine's, kept for every program of the session as DOS keeps it.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/dos/dos.h"
#include "platform/command/messages.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Sets or clears extended CTRL+C checking.\n"
    "\n"
    "BREAK [ON | OFF]\n"
    "\n"
    "Type BREAK without a parameter to display the current BREAK setting.\n";

}  // namespace

void cmdBreak(Interpreter&, std::string_view args) {
  std::string word = upper(trim(args));
  if (word.empty())
    outLine(dos::breakFlag() ? "BREAK is on" : "BREAK is off");
  else if (word == "ON")
    dos::setBreakFlag(true);
  else if (word == "OFF")
    dos::setBreakFlag(false);
  else
    outLine(kMustSpecifyOnOrOff);
}

const InternalCommand kBreakCommand{"BREAK", cmdBreak, true, kUsage};

}  // namespace command
