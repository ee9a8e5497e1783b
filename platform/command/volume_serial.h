// The serial number VOL, DIR and TREE show for a drive: a folder of this computer has
// none, so it is derived from the drive's letter and host folder and stays the same.
#pragma once

#include <string>

namespace command {

// "1A2B-3C4D".
std::string volumeSerial(int drive);
// " Volume Serial Number is 1A2B-3C4D", the line VOL and DIR show under the label.
std::string volumeSerialLine(int drive);

}  // namespace command
