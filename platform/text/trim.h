// Blanks off the ends of a text: the trailing spaces of fixed fields, the blanks of typed lines.
#pragma once

#include <string>
#include <string_view>

namespace text {

// The text without its trailing spaces: fixed fields and records are space-filled.
std::string trimRight(std::string_view text);
// Without the spaces and tabs in front.
std::string_view trimLeft(std::string_view text);
// Without spaces and tabs in front, and spaces, tabs and line ends behind: the words of a
// typed or batch line.
std::string_view trim(std::string_view text);

}  // namespace text
