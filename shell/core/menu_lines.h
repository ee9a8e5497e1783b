// The command menu lines: drawing the markup, choosing a menu, hotkey case, toggle labels.
#pragma once

#include <cstddef>
#include <string_view>

#include "shell/core/shell.h"

namespace core {

// The menu texts as the shell starts: the table's, menu 7's from the settings.
void initMenuTexts(Shell& shell);
void drawMenuLines(Shell& shell);
// Makes the menu current: freeze state and label, then draws it.
void selectMenu(Shell& shell, size_t menu);
// Flips the case of every "~" letter in menus 0-7 (the "-" command flips the setting too).
// The function-key menu's text is saved as shown: start-up, bringing the other menus to
// the saved mode, leaves it (functionKeyMenu false).
void flipMenuHotkeys(Shell& shell, bool functionKeyMenu = true);
// Writes "ff" or "n " after the toggle labels of menus 1 and 3 from the settings.
void refreshToggleLabels(Shell& shell);
// Menu 7's text went back into the settings block.
void storeFunctionKeyText(Shell& shell);

}  // namespace core
