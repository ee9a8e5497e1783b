// The interpreter's console: CP437 text to stdout (as UTF-8 on a terminal) and host text in.
#pragma once

#include <string>
#include <string_view>

namespace command {

// Writes CP437 text to standard output; on a terminal each byte above 0x7F becomes its
// Unicode glyph in UTF-8, control bytes pass as they are.
void out(std::string_view text);
// The same followed by CR LF.
void outLine(std::string_view text);

// Text that arrived from the host (argv, a terminal line) as CP437: valid UTF-8 with
// multi-byte characters is converted (a character CP437 lacks becomes '?'); anything
// else is taken as CP437 bytes already.
std::string toCp437(std::string_view text);
// CP437 text as UTF-8, for host programs.
std::string toUtf8(std::string_view cp437);

}  // namespace command
