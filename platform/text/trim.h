// Trailing blanks: fixed fields and records are space-filled.
#pragma once

#include <string>
#include <string_view>

namespace text {

// The text without its trailing blanks.
std::string trimRight(std::string_view text);

}  // namespace text
