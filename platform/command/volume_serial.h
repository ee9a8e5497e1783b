// The serial number VOL, DIR and TREE show for a drive: a folder of this computer has
// none, so it is derived from the drive's letter and host folder and stays the same.
#pragma once

#include <string>

namespace command {

// "1A2B-3C4D".
std::string volumeSerial(int drive);

}  // namespace command
