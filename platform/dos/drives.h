// Drive letters mapped to host folders, the current drive and each drive's current directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace dos {

constexpr int kDriveCount = 26;

// The host folder of a mapped drive (no trailing slash unless it is "/"), or nullopt.
std::optional<std::string> driveRoot(int drive);
// The current directory of a drive as canonical 8.3 components (empty at the root).
std::vector<std::string>& driveDirectory(int drive);
// Parses a DOS_DRIVES value; entries that do not parse are left out.
std::vector<std::pair<int, std::string>> parseDriveMap(std::string_view text, std::string_view hostCwd);
// Lexical clean-up of an absolute host path: no ".", "..", double or trailing slashes.
std::string normalizeHostPath(std::string_view path);
void resetDrives();

}  // namespace dos
