// SET: lists the environment, or sets (upper-cased name) or removes a variable.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/dos/dos.h"

namespace command {

void cmdSet(Interpreter&, std::string_view args) {
  std::string_view text = trimLeft(args);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) {
    for (const auto& [name, value] : dos::environment()) outLine(name + "=" + value);
    return;
  }
  size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    outLine(kSyntaxError);
    return;
  }
  dos::setEnv(upper(text.substr(0, eq)), text.substr(eq + 1));
}

}  // namespace command
