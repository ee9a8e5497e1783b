// PAUSE: waits for a key (stuffed keys count) before the batch goes on.
#include "platform/command/commands.h"
#include "platform/command/console_key.h"
#include "platform/command/console_out.h"
#include "platform/command/interpreter.h"
#include "platform/command/messages.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Suspends processing of a batch program and displays the message\n"
    "\"Press any key to continue . . .\"\n"
    "\n"
    "PAUSE\n";

}  // namespace

void cmdPause(Interpreter& in, std::string_view) {
  outLine(kPressAnyKey);
  auto key = readConsoleKey();
  if (key && (key->code == 0x03 || key->code == input::key::CtrlBreak))
    in.breakRequested = true;  // the break ends the wait before DOS writes the blank line
  else
    out("\r\n");
}

const InternalCommand kPauseCommand{"PAUSE", cmdPause, true, kUsage};

}  // namespace command
