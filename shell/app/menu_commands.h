// The commands of every menu: rows {key, handler}.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/app/app.h"
#include "shell/core/menu_command.h"

namespace app {

using MenuHandler = void (*)(App& app, uint16_t key);

// The menu's rows (none for menu 8: the tool editor has its own).
std::span<const core::MenuCommand<App>> menuCommands(size_t menu);

// Commands other modules share.
void exitCommand(App& app, uint16_t key);
void freezeCommand(App& app, uint16_t key);
void contextHelpCommand(App& app, uint16_t key);
void editSystemToolCommand(App& app, uint16_t key);
void functionKeyCommand(App& app, uint16_t key);
void editFunctionKeyCommand(App& app, uint16_t key);
// The run-by-name prompt (Tool menu "run", and the start-up shortcut).
void runToolByNamePrompt(App& app);

}  // namespace app
