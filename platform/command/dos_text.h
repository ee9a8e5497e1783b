// Small text helpers of the interpreter: case, splitting batch parameters, DOS path pieces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/letter_case.h"

namespace command {

using text::equalsNoCase;
using text::upper;
std::string_view trimLeft(std::string_view s);
std::string_view trim(std::string_view s);

// Batch parameters: separated by spaces, tabs, ',', ';' and '='; quotes are ordinary.
std::vector<std::string> splitBatchParameters(std::string_view tail);

// "C:\DIR\*.TXT" -> "C:\DIR\" and "*.TXT"; "C:X" -> "C:" and "X".
void splitDirectory(std::string_view path, std::string& dir, std::string& name);
bool hasWildcards(std::string_view s);
// The full DOS path of a name, for messages; the name itself when it cannot be resolved.
std::string displayPath(std::string_view path);

}  // namespace command
