// The Tool Commands menu's run, debug, view-batch and variable commands, and the main
// menu's variable keys.
#pragma once

#include "shell/core/shell.h"
#include "shell/tools/tools_state.h"

namespace tools {

void runToolByName(core::Shell& shell, ToolsState& tools);  // R
void toggleDebug(core::Shell& shell);                        // D
void viewBatch(core::Shell& shell, ToolsState& tools);      // B
void editVariable(core::Shell& shell, char which);           // 1, 2 of the Tool Commands menu
void swapVariables(core::Shell& shell);                      // W
void clearVariables(core::Shell& shell);                     // C
// The main menu's 1 and 2: the current file name into %1 or %2.
void takeFileIntoVariable(core::Shell& shell, ToolsState& tools, char which);
// The main menu's T: the current directory into %T.
void takeTargetDirectory(core::Shell& shell, ToolsState& tools);

}  // namespace tools
