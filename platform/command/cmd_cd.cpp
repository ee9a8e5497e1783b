// CD / CHDIR: shows or changes the current directory of a drive.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/dos/dos.h"

namespace command {

void cmdCd(Interpreter&, std::string_view args) {
  std::string path(trim(args));
  if (path.empty() || (path.size() == 2 && path[1] == ':')) {
    int drive = path.empty() ? dos::currentDrive() : upper(path)[0] - 'A';
    std::string dir;
    if (dos::Error e = dos::currentDirectory(drive, dir); e != dos::Error::None) {
      outLine(errorText(static_cast<int>(e == dos::Error::NotReady ? e : dos::Error::InvalidDrive)));
      return;
    }
    outLine(std::string(1, static_cast<char>('A' + drive)) + ":\\" + dir);
    return;
  }
  dos::Error e = dos::changeDirectory(path);
  if (e == dos::Error::InvalidDrive)
    outLine(errorText(static_cast<int>(dos::Error::InvalidDrive)));
  else if (e != dos::Error::None)
    outLine(kInvalidDirectory);
}

}  // namespace command
