// PATH: shows or sets the DOS search path ("PATH ;" clears it).
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays or sets a search path for executable files.\n"
    "\n"
    "PATH [[drive:]path[;...]]\n"
    "PATH ;\n"
    "\n"
    "Type PATH ; to clear all search-path settings and direct the command\n"
    "interpreter to search only in the current directory.\n"
    "Type PATH without parameters to display the current path.\n";

}  // namespace

// Without text it shows the current value, or "No Path" when the variable is not set; otherwise it
// replaces the whole value.
void cmdPath(Interpreter&, std::string_view args) {
  std::string_view text = trim(args);
  // "PATH=C:\DOS" and "PATH C:\DOS" mean the same. "PATH=" alone leaves nothing after the sign and
  // so displays the path.
  if (!text.empty() && text.front() == '=') text = trim(text.substr(1));
  if (text.empty()) {
    auto path = dos::getEnv("PATH");
    outLine(path ? "PATH=" + *path : std::string("No Path"));
    return;
  }
  // A lone semicolon stores an empty value; other text is stored in upper case.
  std::string value = text == ";" ? std::string() : upper(text);
  dos::setEnv("PATH", value);
}

const InternalCommand kPathCommand{"PATH", cmdPath, true, kUsage};

}  // namespace command
