// The drive change "X:": makes another drive current.
#include "platform/command/commands.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"
#include "platform/text/letter_case.h"

namespace command {

// The result says whether the word was a drive change, not whether it worked: "X:" returns true
// even after an error message, while "X" or "1:" returns false.
bool changeDriveCommand(std::string_view word) {
  if (word.size() != 2 || word[1] != ':') return false;
  char c = text::upper(word[0]);
  if (c < 'A' || c > 'Z') return false;
  int drive = c - 'A';
  dos::Error status = dos::driveStatus(drive);
  // A drive is selected only after its status is good, so a failed check leaves the current drive
  // as it was.
  if (status == dos::Error::None) status = dos::selectDrive(drive);
  if (status == dos::Error::NotReady)
    console::outLine(std::string("Not ready reading drive ") + c);
  else if (status != dos::Error::None)
    console::outLine(errorText(static_cast<int>(dos::Error::InvalidDrive)));
  return true;
}

}  // namespace command
