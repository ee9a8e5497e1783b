// The Page and Tool Reference commands of the page menu.
#pragma once

#include "shell/core/shell.h"
#include "shell/tools/tools_state.h"

namespace tools {

void newPage(core::Shell& shell, ToolsState& tools);             // N
void deletePage(core::Shell& shell, ToolsState& tools);          // D
void appendReference(core::Shell& shell, ToolsState& tools);     // A
void removeReference(core::Shell& shell, ToolsState& tools);     // R
void moveReference(core::Shell& shell, ToolsState& tools);       // M
void editReferenceName(core::Shell& shell, ToolsState& tools);   // E
void editReferenceHotkey(core::Shell& shell, ToolsState& tools); // K
void sortPageReferences(core::Shell& shell, ToolsState& tools);  // S

}  // namespace tools
