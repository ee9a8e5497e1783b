// The type-ahead file named by DOS_TYPEAHEAD: one key a line, "%04X %02X" (code, shift).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/keys.h"

namespace command {

// The file's host path, when DOS_TYPEAHEAD is set.
std::optional<std::string> typeaheadPath();
// Appends keys at the end of the file (creating it); false when it cannot be written.
bool appendTypeahead(const std::string& path, const std::vector<input::KeyEvent>& keys);
// Takes the first key out of the file, leaving the others for the next reader.
std::optional<input::KeyEvent> takeTypeahead(const std::string& path);

}  // namespace command
