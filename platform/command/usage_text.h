// What each command answers to /?: the usage text in its row.
#pragma once

#include <string_view>

namespace command {

// Shows a command's usage (its row's), each line ending in CR LF.
void showUsage(std::string_view text);

}  // namespace command
