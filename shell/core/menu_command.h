// A menu's commands as rows {key, handler}: a key of the menu's key list runs its row.
#pragma once

#include <cstdint>
#include <span>

namespace core {

// `Context` is what the handlers act on: the whole program, or one open screen.
template <class Context>
struct MenuCommand {
  char key;
  void (*run)(Context& context, uint16_t key);
};

// The row of the key, or null.
template <class Context>
const MenuCommand<Context>* findMenuCommand(std::span<const MenuCommand<Context>> rows, char key) {
  for (const MenuCommand<Context>& row : rows)
    if (row.key == key) return &row;
  return nullptr;
}

}  // namespace core
