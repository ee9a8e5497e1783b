// MD / MKDIR: creates a directory.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/dos/dos.h"

namespace command {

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

}  // namespace command
