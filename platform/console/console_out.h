// The console's output: CP437 text to stdout (as UTF-8 on a terminal).
#pragma once

#include <string>
#include <string_view>

namespace console {

// Writes CP437 text to standard output; on a terminal each byte above 0x7F becomes its
// Unicode glyph in UTF-8, control bytes pass as they are.
void out(std::string_view text);
// The same followed by CR LF.
void outLine(std::string_view text);

}  // namespace console
