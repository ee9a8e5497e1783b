// A stable volume serial number per drive.
#include "platform/command/volume_serial.h"

#include <cstdint>
#include <cstdio>

#include "platform/dos/dos.h"

namespace command {

// Hashes the drive's root ("C:\" for 2) followed by its host path, and prints the 32-bit result as
// two hex halves.
std::string volumeSerial(int drive) {
  std::string root = std::string(1, static_cast<char>('A' + drive)) + ":\\";
  std::string host;
  dos::hostPath(root, host);
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : root + host) {
    // The cast keeps bytes above 0x7F from sign-extending into the upper bits.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%04X-%04X", static_cast<unsigned>(h >> 16), static_cast<unsigned>(h & 0xFFFF));
  return text;
}

std::string volumeSerialLine(int drive) { return " Volume Serial Number is " + volumeSerial(drive); }

}  // namespace command
