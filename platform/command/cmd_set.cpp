// SET: lists the environment, or sets (upper-cased name) or removes a variable.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/dos/dos.h"
#include "platform/text/trim.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays, sets, or removes environment variables.\n"
    "\n"
    "SET [variable=[string]]\n"
    "\n"
    "  variable  Specifies the environment-variable name.\n"
    "  string    Specifies a series of characters to assign to the variable.\n"
    "\n"
    "Type SET without parameters to display the current environment variables.\n";

}  // namespace

// Takes everything after the command name as one text, so blanks inside a value stay part of it.
// No '=' or one in first place (an empty name) is a syntax error.
void cmdSet(Interpreter&, std::string_view args) {
  // `text` is a view into `trimmed`, so `trimmed` has to outlive it.
  const std::string trimmed = text::trimRight(trimLeft(args));
  std::string_view text = trimmed;
  if (text.empty()) {
    for (const auto& [name, value] : dos::environment()) outLine(name + "=" + value);
    return;
  }
  size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    outLine(kSyntaxError);
    return;
  }
  // The first '=' is the one that splits: "path=a=b" stores "a=b" under PATH, and "X=" hands over
  // an empty value.
  dos::setEnv(upper(text.substr(0, eq)), text.substr(eq + 1));
}

const InternalCommand kSetCommand{"SET", cmdSet, true, kUsage};

}  // namespace command
