// VOL: the drive's label (folders have none) and serial number.
#include "platform/command/commands.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/command/volume_serial.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays the disk volume label and serial number, if they exist.\n"
    "\n"
    "VOL [drive:]\n";

}  // namespace

void cmdVol(Interpreter&, std::string_view args) {
  std::string_view text = trim(args);
  // Drives are numbered from 0 for A, so C: is 2; without an argument the current drive is used.
  int drive = dos::currentDrive();
  if (!text.empty()) {
    char letter = static_cast<char>(dos::upperCase(static_cast<uint8_t>(text[0])));
    // Exactly a letter and a colon is accepted: "c:" passes, "C" and "C:\" do not. The size test
    // comes first and keeps text[1] from being read in a one-character text.
    if (text.size() != 2 || text[1] != ':' || letter < 'A' || letter > 'Z') {
      console::outLine(kNoSuchDrive);
      return;
    }
    drive = letter - 'A';
  }
  // Asked before the first output, so a drive that can't be used gives its message alone, without
  // half a listing.
  dos::Error e = dos::driveStatus(drive);
  if (e == dos::Error::InvalidDrive) {
    console::outLine(kNoSuchDrive);
    return;
  }
  if (e != dos::Error::None) {
    console::outLine(errorText(static_cast<int>(e)));
    return;
  }
  char letter = static_cast<char>('A' + drive);
  console::out("\r\n");
  console::outLine(volumeLine(letter));
  console::outLine(volumeSerialLine(drive));
}

const InternalCommand kVolCommand{"VOL", cmdVol, true, kUsage};

}  // namespace command
