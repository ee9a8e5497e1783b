// The tool editor: one tool's run options and its up to 20 command lines, on a 25-row screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/core/shell.h"
#include "shell/tools/tools_state.h"

namespace tools {

// The editor's move mode; moving a page's tool references says the same.
constexpr std::string_view kMoveModeText = "Use up/down arrow keys to move entry. Any other key will exit this move mode.";

// What the editor takes from the shell above it.
struct ToolEditorHooks {
  // "?": the shell's context help (asks for the hotkey; menu 8 is current meanwhile).
  std::function<void()> contextHelp;
};

// Opens the editor on the tool of that name (mode "E"). True when a tool was saved under
// a name that was not in the file before (the tool list then reads its names again).
bool editTool(core::Shell& shell, ToolsState& tools, std::string_view name, const ToolEditorHooks& hooks = {});
// Opens the editor on a new tool (mode "N"), filled from the current batch file when
// `import` is set.
bool newTool(core::Shell& shell, ToolsState& tools, bool import = false, const ToolEditorHooks& hooks = {});
// "I" of the Tool Commands menu: checks the current file, then a new tool from it.
void importToolCommand(core::Shell& shell, ToolsState& tools, const ToolEditorHooks& hooks = {});

// The keys of the editor's command rows (menu 8), in the order of its table.
std::string toolEditorCommandKeys();

// A command line's letters as the editor shows them: conditions p < 1 > w f, then the
// type's key ("T" for a stored "N"; a letter no type has as it is).
std::string lineLetters(uint8_t condition, char type);

}  // namespace tools
