// The type-ahead file named by DOS_TYPEAHEAD: one key a line, "%04X %02X" (code, shift).
// Every reader and writer holds the file's lock, so keys stuffed by one program while
// another takes them are neither lost nor typed twice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/keys.h"

namespace input {

// The file's host path, when DOS_TYPEAHEAD is set.
std::optional<std::string> typeaheadPath();
// Appends keys at the end of the file (creating it); false when it cannot be written.
bool appendTypeahead(const std::string& path, const std::vector<KeyEvent>& keys);
// Takes the first key out of the file, leaving the others for the next reader.
std::optional<KeyEvent> takeTypeahead(const std::string& path);
// Takes every key out of the file; none when the file cannot be emptied, since it would
// otherwise be read again and again.
std::vector<KeyEvent> takeAllTypeahead(const std::string& path);

}  // namespace input
