// A choice on the menu lines: shows a menu, waits for one of its keys, restores the menu.
#pragma once

#include <cstddef>
#include <string_view>

#include "shell/core/shell.h"

namespace core {

// The position in `keys` of the chosen key (letters upper-cased; Esc is 0x1B in the list).
size_t choosePrompt(Shell& shell, size_t menu, std::string_view keys);

}  // namespace core
