// PATH: shows or sets the DOS search path ("PATH ;" clears it).
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/dos/dos.h"

namespace command {

void cmdPath(Interpreter&, std::string_view args) {
  std::string_view text = trim(args);
  if (!text.empty() && text.front() == '=') text = trim(text.substr(1));
  if (text.empty()) {
    auto path = dos::getEnv("PATH");
    outLine(path ? "PATH=" + *path : std::string("No Path"));
    return;
  }
  std::string value = text == ";" ? std::string() : upper(text);
  dos::setEnv("PATH", value);
}

}  // namespace command
