// What each command answers to /?: its usage in DOS's words.
#pragma once

#include <string_view>

namespace command {

// The usage of an internal command or a DOS program ("DIR", "XCOPY"); empty when none.
std::string_view usageText(std::string_view name);
// Shows it, each line ending in CR LF.
void showUsage(std::string_view text);

}  // namespace command
