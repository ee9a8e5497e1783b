// The screen kit's string routines: number to text and word wrap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Decimal text of n, right-aligned in `width` columns with blanks (no cut when longer).
std::string numberToText(uint32_t n, int width = 0);
// Splits text into lines of at most `width` characters at blanks; a word longer than the
// width is cut.
std::vector<std::string> wordWrap(std::string_view text, int width);

}  // namespace kit
