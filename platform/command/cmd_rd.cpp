// RD / RMDIR: removes an empty directory.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kRmdirText =
    "Removes (deletes) a directory.\n"
    "\n"
    "RMDIR [drive:]path\n"
    "RD [drive:]path\n";

}  // namespace

// Like cmdMd, this takes the whole trimmed argument as one path, blanks included, and prints
// nothing on success.
void cmdRd(Interpreter&, std::string_view args) {
  std::string path(trim(args));
  if (path.empty()) {
    outLine(kRequiredParameterMissing);
    return;
  }
  dos::Error e = dos::removeDirectory(path);
  // Two causes get a message of their own, and the one for the current directory also names the
  // path. The remaining errors share the last text, which spans two lines by its own line break.
  if (e == dos::Error::InvalidDrive)
    outLine(errorText(static_cast<int>(dos::Error::InvalidDrive)));
  else if (e == dos::Error::RemoveCurrentDirectory)
    outLine("Attempt to remove current directory - " + displayPath(path));
  else if (e != dos::Error::None)
    outLine("Invalid path, not directory,\r\nor directory not empty");
}

// Both names run cmdRd and share one help text.
const InternalCommand kRdCommand{"RD", cmdRd, true, kRmdirText};
const InternalCommand kRmdirCommand{"RMDIR", cmdRd, true, kRmdirText};

}  // namespace command
