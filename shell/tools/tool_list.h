// The tool list screen: every tool of KZ_TOOLS.DAT by name, to run, edit, add, delete, rename.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/core/shell.h"
#include "shell/tools/tools_state.h"

namespace tools {

constexpr size_t kToolListLimit = 2000;

// Full: every command; look-up (from the tool editor and the job list): navigation, fast
// find and exit only.
enum class ToolListMode { Full, LookUp };

// The tool editor behind "e" and "n". Each returns true when it saved a tool under a new
// name (the list is then read again). Empty ones do nothing.
struct ToolListEditor {
  std::function<bool(core::Shell& shell, std::string_view name)> edit;
  std::function<bool(core::Shell& shell)> create;
};

// Runs the screen; the name chosen with Enter (full mode), or nothing.
std::optional<std::string> toolListScreen(core::Shell& shell, DataFiles& files, ToolListMode mode,
                                          const ToolListEditor& editor = {});

// "L" of the Tool Commands menu: the list, then the chosen tool through slot 53 once the
// list has closed.
void toolListCommand(core::Shell& shell, ToolsState& tools, const ToolListEditor& editor = {});

}  // namespace tools
