// What the text programs (FIND, SORT, MORE, FC) read: a whole DOS file, or standard input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace command {

dos::Error readDosFile(std::string_view path, std::string& out);
// Everything on standard input up to its end, or a Ctrl+Z typed on a terminal (where the
// typed UTF-8 becomes CP437).
std::string readStandardInput();
// Text up to its first Ctrl+Z, cut into lines at LF (a CR before it dropped); a last
// line without an end counts.
std::vector<std::string> textLines(std::string_view text);

}  // namespace command
