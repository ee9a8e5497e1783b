// The pages-and-tools side of the shell: pages, slot 53, %U/%W, the run batch, and what a
// run needs from the file manager.
#pragma once

#include <string>

#include "shell/core/shell.h"
#include "shell/tools/data_files.h"
#include "shell/tools/file_side.h"
#include "shell/tools/resident_hooks.h"
#include "shell/tools/pages_file.h"
#include "shell/tools/run_batch.h"
#include "shell/tools/tool_engine.h"

namespace tools {

struct ToolsState {
  explicit ToolsState(FileSide& fileSide) : files(fileSide) {}
  ToolsState(const ToolsState&) = delete;
  ToolsState& operator=(const ToolsState&) = delete;

  DataFiles dataFiles;  // KZ_PAGES.DAT and KZ_TOOLS.DAT, open from start-up
  PageState pages;
  std::string runByName;  // slot 53
  std::string userInput;  // %U
  std::string secondInput;  // %W
  RunBatch batch{""};
  FileSide& files;  // the file manager's part in a run
  // Taken down around an in-memory run (the program's root plugs in the scheduler's).
  ResidentHooks& residentHooks();
  void setResidentHooks(ResidentHooks* hooks) { residentHooks_ = hooks; }

 private:
  ResidentHooks* residentHooks_ = nullptr;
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
