// Names of the keys the keyboard stuffer can type with "/C" (Ctrl+key).
#pragma once

#include <optional>
#include <string_view>

#include "platform/input/keys.h"

namespace outside {

// Ctrl + the named key ("F9", "A", "HOME", case ignored), as the BIOS reports it.
std::optional<input::KeyEvent> ctrlKey(std::string_view name);
// The longest key name at the start of `text`, with its length; 0 when none.
size_t ctrlKeyNameLength(std::string_view text);

}  // namespace outside
