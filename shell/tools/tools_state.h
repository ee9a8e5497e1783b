// The pages-and-tools side of the shell: pages, slot 53, %U/%W, the run batch, and what a
// run needs from the file manager.
#pragma once

#include <functional>
#include <string>

#include "shell/core/shell.h"
#include "shell/tools/pages_file.h"
#include "shell/tools/run_batch.h"
#include "shell/tools/tool_engine.h"

namespace tools {

// The file manager's part in a run (the shell wires these to the file window).
struct FileSide {
  std::function<std::string()> currentFileName;  // as the file window shows it
  std::function<void(std::string)> setCurrentFileName;
  std::function<std::string()> attributes;  // %A of the file being processed
  std::function<bool()> beginTagged;
  std::function<bool()> taggedFilesLeft;  // after beginTagged: false when all had gone
  std::function<bool()> lastTagged;
  std::function<bool()> nextTagged;
  std::function<void()> endTagged;
  std::function<std::string()> currentDirectory;  // %D
  std::function<void()> forgetTags;
  // A valid current file for the commands that need one.
  std::function<bool()> checkCurrentFile;
};

struct ToolsState {
  PageState pages;
  std::string runByName;  // slot 53
  std::string userInput;  // %U
  std::string secondInput;  // %W
  RunBatch batch{""};
  FileSide files;
  // Called after an in-memory run: put the hooks back (the scheduler fills it in).
  std::function<void()> releaseHooks;
  std::function<void()> restoreHooks;
};

// The text of a variable other than %I (1 2 O U W T D M Z A R) and setting one (1 2 O U W T);
// with 'I' the current file's name, as a typed command sees it.
std::string variableText(core::Shell& shell, ToolsState& tools, char letter);
void setVariableText(core::Shell& shell, ToolsState& tools, char letter, std::string value);

// The name a slot (1-53) refers to.
std::string slotToolName(const ToolsState& tools, int slot);

// The one way a tool runs (by its slot), with the shell's message box, files and batch.
RunOutcome runSlot(core::Shell& shell, ToolsState& tools, int slot, const RunOptions& options = {});
// Puts the name into slot 53 and runs it.
RunOutcome runByName(core::Shell& shell, ToolsState& tools, std::string_view name, const RunOptions& options = {});
// Page and colour changes: restart through SYS_CHANGE.
void runSystemChange(core::Shell& shell, ToolsState& tools);
// F1-F8 (0-7) and the function-key menu's digits: the key's tool through slot 53.
RunOutcome runFunctionKey(core::Shell& shell, ToolsState& tools, size_t key);
// Context help: SYS_HELP at the manual section in %U, with the shell kept in memory. An
// empty section opens the manual at its start.
void runContextHelp(core::Shell& shell, ToolsState& tools, std::string_view section, bool toolEditor);

}  // namespace tools
