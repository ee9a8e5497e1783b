// The entries a file pattern matches, through find first / next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace command {

struct MatchedEntry {
  std::string name;  // "NAME.EXT"
  uint8_t attr = 0;
  uint64_t size = 0;
  uint16_t date = 0;
  uint16_t time = 0;
};

// Entries of `pattern` ("DIR\*.TXT") allowed by `mask`; `dir` gets the folder part of the
// pattern, to put before each name. The error of the first search when it fails.
dos::Error matchEntries(std::string_view pattern, uint8_t mask, std::string& dir, std::vector<MatchedEntry>& out);

// A pattern that names a folder means every file in it: "SUB" -> "SUB\*.*".
std::string expandFolderPattern(std::string_view pattern);

}  // namespace command
