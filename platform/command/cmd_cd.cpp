// CD / CHDIR: shows or changes the current directory of a drive.
#include "platform/command/commands.h"
#include "platform/command/dos_text.h"
#include "platform/console/console_out.h"
#include "platform/console/messages.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kChdirText =
    "Displays the name of or changes the current directory.\n"
    "\n"
    "CHDIR [drive:][path]\n"
    "CHDIR[..]\n"
    "CD [drive:][path]\n"
    "CD[..]\n"
    "\n"
    "  ..   Specifies that you want to change to the parent directory.\n"
    "\n"
    "Type CD drive: to display the current directory in the specified drive.\n"
    "Type CD without parameters to display the current drive and directory.\n";

}  // namespace

// Serves both CD and CHDIR. A successful change prints nothing.
void cmdCd(Interpreter&, std::string_view args) {
  std::string path(trim(args));
  // Only a bare drive such as "D:" asks for display; "D:\" or "D:GAMES" is longer and goes on to
  // the change.
  if (path.empty() || (path.size() == 2 && path[1] == ':')) {
    // Drives are numbered from 0 for A, so "d:" becomes 3.
    int drive = path.empty() ? dos::currentDrive() : upper(path)[0] - 'A';
    std::string dir;
    if (dos::Error e = dos::currentDirectory(drive, dir); e != dos::Error::None) {
      // A drive that isn't ready keeps its own message; every other failure is shown as an invalid
      // drive.
      console::outLine(errorText(static_cast<int>(e == dos::Error::NotReady ? e : dos::Error::InvalidDrive)));
      return;
    }
    // The directory comes without drive or leading backslash, so an empty one prints as the root,
    // "C:\".
    console::outLine(std::string(1, static_cast<char>('A' + drive)) + ":\\" + dir);
    return;
  }
  // A bad drive gets its DOS error text, and all other failures share the invalid directory
  // message.
  dos::Error e = dos::changeDirectory(path);
  if (e == dos::Error::InvalidDrive)
    console::outLine(errorText(static_cast<int>(dos::Error::InvalidDrive)));
  else if (e != dos::Error::None)
    console::outLine(console::kInvalidDirectory);
}

const InternalCommand kCdCommand{"CD", cmdCd, true, kChdirText};
const InternalCommand kChdirCommand{"CHDIR", cmdCd, true, kChdirText};

}  // namespace command
