// MD / MKDIR: creates a directory.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kMkdirText =
    "Creates a directory.\n"
    "\n"
    "MKDIR [drive:]path\n"
    "MD [drive:]path\n";

}  // namespace

// The whole trimmed argument is taken as one path, so blanks inside it do not split it into
// several names. Only an invalid drive gets its own error text; other failures share one message,
// and success prints nothing.
void cmdMd(Interpreter&, std::string_view args) {
  std::string path(trim(args));
  if (path.empty()) {
    outLine(kRequiredParameterMissing);
    return;
  }
  dos::Error e = dos::makeDirectory(path);
  if (e == dos::Error::InvalidDrive)
    outLine(errorText(static_cast<int>(dos::Error::InvalidDrive)));
  else if (e != dos::Error::None)
    outLine(kUnableToCreateDirectory);
}

// Both names run cmdMd and share one help text.
const InternalCommand kMdCommand{"MD", cmdMd, true, kMkdirText};
const InternalCommand kMkdirCommand{"MKDIR", cmdMd, true, kMkdirText};

}  // namespace command
