// Choice prompts on the menu lines (tool input source, bookmarks).
#include "shell/core/choose_prompt.h"

#include "platform/text/letter_case.h"
#include "shell/core/menu_lines.h"
#include "shell/core/navigation.h"

namespace core {

// Shows another menu in single-window mode and runs the navigation loop until a listed key
// arrives, then puts back the menu, freeze state and window mode saved at the start.
size_t choosePrompt(Shell& shell, size_t menu, std::string_view keys) {
  const size_t previous = shell.settings.currentMenu();
  const uint8_t previousFreeze = shell.settings.freezeState();
  const bool single = shell.menu.singleWindowMode;
  shell.menu.singleWindowMode = true;
  selectMenu(shell, menu);
  size_t at = std::string_view::npos;
  while (at == std::string_view::npos) {
    input::KeyEvent k = navigationLoop(shell);
    // Without this, the cast would let 0x14F pass as O.
    if (k.code > 0xFF) continue;
    char c = text::upper(char(k.code));
    at = keys.find(c);
  }
  selectMenu(shell, previous);
  shell.settings.setFreezeState(previousFreeze);
  shell.menu.singleWindowMode = single;
  return at;
}

}  // namespace core
