// UTF-8 at the host edge: code points to bytes and back, and CP437 text to UTF-8 and back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

void appendUtf8(std::string& out, char32_t cp);
// Decodes the UTF-8 sequence at text[i] into cp: its length, or 0 when it is not a valid
// one (overlong forms, surrogates and values past U+10FFFF are not).
size_t decodeUtf8(std::string_view text, size_t i, char32_t& cp);

// Text that arrived from the host (argv, a terminal line) as CP437: valid UTF-8 with
// multi-byte characters is converted (a character CP437 lacks becomes '?'); anything
// else is taken as CP437 bytes already.
std::string toCp437(std::string_view text);
// CP437 text as UTF-8, for host programs and terminals.
std::string toUtf8(std::string_view cp437);

}  // namespace text
