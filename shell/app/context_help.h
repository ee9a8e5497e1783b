// Context help: which manual section a menu key has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// The 4-character section of the key in the menu (common keys first), or none.
std::optional<std::string_view> helpSectionOf(size_t menu, uint16_t key);

}  // namespace app
