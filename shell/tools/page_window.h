// The Pages and Tools on Page windows: their lines, the page switch on a bar move, tool info.
#pragma once

#include "shell/core/shell.h"
#include "shell/tools/tools_state.h"

namespace tools {

// Plugs windows 1 and 2 and the tool-info hook into the shell.
void installPageWindows(core::Shell& shell, ToolsState& tools);

// The 16 characters of a reference as the Tools on Page window shows it: the hotkey in
// lower case while plain letters run tools (hotkey case "A"), as stored otherwise.
std::string referenceLineText(const ToolReference& r, char hotkeyCase);

// The description of the tool under the Tools on Page bar, if its first line is a D line.
std::optional<std::string> toolDescription(core::Shell& shell, ToolsState& tools);

}  // namespace tools
