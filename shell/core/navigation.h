// The navigation loop: bars, window switching and the mouse, until a key that is a command.
#pragma once

#include <optional>

#include "platform/input/keys.h"
#include "platform/screen/screen.h"
#include "shell/core/shell.h"

namespace core {

// The next key that is not a navigation key, with its shift state.
input::KeyEvent navigationLoop(Shell& shell);

// What a click on a menu line stands for, read from the screen itself; nothing for a
// click between words or on a word without a highlighted character.
std::optional<input::KeyEvent> menuKeyAt(const screen::Screen& v, int row, int col, uint8_t hotkeyAttr,
                                         bool mainMenu);

// The bar's new (row, index) for a navigation key, clamped to the list, before drawing.
struct BarMove {
  int row;
  int index;
  bool clamped;
};
std::optional<BarMove> moveBar(const WindowRecord& w, input::KeyCode key, int pageStep);

}  // namespace core
