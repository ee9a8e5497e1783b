// The main-screen key handler: menu commands, tool hotkeys, Enter, function keys, Esc.
#pragma once

#include <cstdint>

#include "platform/input/keys.h"
#include "shell/app/app.h"

namespace app {

enum class KeyRoute { Command, ToolHotkey };
// Where a key goes: to the current menu or to the page's tool hotkeys.
KeyRoute classifyKey(const core::Shell& shell, input::KeyEvent k);

void handleKey(App& app, input::KeyEvent k);
// Finds the key in the current menu and runs its handler; false when it is not a command.
bool dispatchCommand(App& app, uint16_t key);
// After a handled command: stay in the menu or go back to the main menu.
void applyFreezeRule(App& app, uint16_t key);

}  // namespace app
