// Deletes that the trash could not take: DEL, ERASE, DELTREE and MOVE delete such a file
// for good and say so on its line.
#pragma once

#include <string>

#include "platform/dos/dos.h"

namespace command {

// "Deleted for good (...) - NAME": why the file is not in the trash.
std::string deletedForGoodLine(dos::TrashRefusal why, const std::string& shown);
// Deletes `path` into the trash; one the trash refuses goes for good, with that line
// (naming it `shown`).
dos::Error deleteFileSaying(const std::string& path, const std::string& shown);
// The same for a tree (DELTREE): files and links alike, whatever their attributes.
dos::Error deleteTreeSaying(const std::string& path);

}  // namespace command
