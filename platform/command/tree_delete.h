// Removing a folder with everything in it, whatever the attributes (DELTREE).
#pragma once

#include <string>

#include "platform/dos/dos.h"

namespace command {

dos::Error deleteTree(const std::string& folder);
// A file of any attributes.
dos::Error deleteAnyFile(const std::string& path, uint8_t attr);

}  // namespace command
