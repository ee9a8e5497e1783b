// Small text helpers of the interpreter: case, splitting batch parameters, DOS path pieces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/letter_case.h"
#include "platform/text/trim.h"

namespace command {

using text::equalsNoCase;
using text::upper;
using text::trim;
using text::trimLeft;

// Batch parameters: separated by spaces, tabs, ',', ';' and '='; quotes are ordinary.
std::vector<std::string> splitBatchParameters(std::string_view tail);

// "C:\DIR\*.TXT" -> "C:\DIR\" and "*.TXT"; "C:X" -> "C:" and "X".
void splitDirectory(std::string_view path, std::string& dir, std::string& name);
bool hasWildcards(std::string_view s);
// 1234567 -> "1,234,567".
std::string withCommas(uint64_t n);
// A packed DOS date and time as listings show them: "03-04-26", the gap, " 1:10p".
std::string dateTimeText(uint16_t date, uint16_t time, std::string_view gap);
// The full DOS path of a name, for messages; the name itself when it cannot be resolved.
std::string displayPath(std::string_view path);

}  // namespace command
