// One handler per key position of every menu.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/app/app.h"

namespace core {

using MenuHandler = void (*)(App& app, uint16_t key);

// The handler of the key at this position of the menu's key list.
MenuHandler menuHandler(size_t menu, size_t position);
size_t menuHandlerCount(size_t menu);

// Commands other modules share.
void exitCommand(App& app, uint16_t key);
void freezeCommand(App& app, uint16_t key);
void contextHelpCommand(App& app, uint16_t key);
void editSystemToolCommand(App& app, uint16_t key);
void functionKeyCommand(App& app, uint16_t key);
void editFunctionKeyCommand(App& app, uint16_t key);
void pageScrollCommand(App& app, uint16_t key);
void rowsCommand(App& app, uint16_t key);
// The run-by-name prompt (Tool menu "run", and the start-up shortcut).
void runToolByNamePrompt(App& app);

}  // namespace core
