// CP437 to Unicode for all 256 byte values, the text-mode glyphs 0x00-0x1F and 0x7F included.
#pragma once

#include <cstdint>
#include <optional>

namespace text {

char32_t cp437ToUnicode(uint8_t byte);
// The CP437 byte for a code point, if it has one (0x00-0x1F glyphs are not matched back
// from control code points).
std::optional<uint8_t> unicodeToCp437(char32_t cp);

}  // namespace text
