// ECHO: show or switch the echo state, or print text ("ECHO." prints an empty line).
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/interpreter.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays messages, or turns command-echoing on or off.\n"
    "\n"
    "  ECHO [ON | OFF]\n"
    "  ECHO [message]\n"
    "\n"
    "Type ECHO without parameters to display the current echo setting.\n";

}  // namespace

void cmdEcho(Interpreter& in, std::string_view args) {
  if (trim(args).empty() && (args.empty() || args.front() == ' ' || args.front() == '\t')) {
    outLine(in.echo ? "ECHO is on" : "ECHO is off");
    return;
  }
  bool spaced = args.front() == ' ' || args.front() == '\t';
  std::string_view text = args.substr(1);
  if (spaced) {
    std::string_view word = trim(text);
    if (equalsNoCase(word, "ON")) {
      in.echo = true;
      return;
    }
    if (equalsNoCase(word, "OFF")) {
      in.echo = false;
      return;
    }
  }
  outLine(text);
}

const InternalCommand kEchoCommand{"ECHO", cmdEcho, true, kUsage};

}  // namespace command
