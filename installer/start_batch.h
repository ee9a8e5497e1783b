// The start batch files ZEPH.BAT and ZEPHX.BAT that carry the restart protocol.
#pragma once

#include <string>
#include <string_view>

namespace installer {

// The directory as the batch files name it: trailing blanks and backslashes removed,
// the drive letter upper-cased.
std::string batchDirectory(std::string_view entered);

// Whole file contents: CR LF between lines, no line end after the last one. `dir` is
// already in batchDirectory form.
std::string zephBat(std::string_view dir);
std::string zephxBat(std::string_view dir);

}  // namespace installer
