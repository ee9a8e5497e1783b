// The Tool Commands menu's run, debug, view-batch and variable commands, and the main
// menu's variable keys.
#include "shell/tools/tool_commands.h"

#include <cctype>

#include "platform/text/letter_case.h"
#include "platform/text/trim.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_lines.h"
#include "shell/core/message_box.h"
#include "shell/tools/tool_slots.h"

namespace tools {

using text::trimRight;

namespace {

constexpr std::string_view kRunPrompt = "Enter name of tool to be run:";
constexpr std::string_view kEditInputPrompt = "Edit Tool Input:";
constexpr size_t kVariableLength = 12;

// Each function here that changes a variable or the target directory ends with this call; without
// it the screen would keep the old values.
void redrawVariables(core::Shell& shell) {
  core::drawElement(shell, 1);
  core::drawElement(shell, 2);
  core::drawElement(shell, 8);
  core::drawElement(shell, 12);
}

}  // namespace

void runToolByName(core::Shell& shell, ToolsState& tools) {
  // The box edits a copy that starts with the last name used, so Esc leaves that name as it was.
  std::string name = tools.runByName;
  if (core::messageBoxInput(shell, core::MbInput | core::MbEsc, kRunPrompt, name, kToolNameLength) ==
      input::key::Esc)
    return;
  // runSlot is given only the slot, so the name must be in the state before the call.
  tools.runByName = trimRight(name);
  runSlot(shell, tools, kSlotByName);
}

void toggleDebug(core::Shell& shell) {
  shell.settings.setDebug(!shell.settings.debug());
  core::refreshToggleLabels(shell);
  core::drawMenuLines(shell);
}

void viewBatch(core::Shell& shell, ToolsState& tools) {
  tools.batch.prepareView();
  runSlot(shell, tools, kSlotViewBatch);
  // The state ends at Skip even if the slot started no batch, so the backup being viewed is not
  // overwritten by the next one. Nothing here sets it back to Normal.
  tools.batch.setBackup(BatchBackup::Skip);
}

void editVariable(core::Shell& shell, char which) {
  std::string value = trimRight(which == '1' ? shell.settings.variable1() : shell.settings.variable2());
  core::messageBoxInput(shell, core::MbInput, kEditInputPrompt, value, kVariableLength);
  value = text::upper(value);
  if (which == '1')
    shell.settings.setVariable1(value);
  else
    shell.settings.setVariable2(value);
  redrawVariables(shell);
}

void swapVariables(core::Shell& shell) {
  // The copy is needed because the next line overwrites variable 1.
  std::string one = shell.settings.variable1();
  shell.settings.setVariable1(shell.settings.variable2());
  shell.settings.setVariable2(one);
  redrawVariables(shell);
}

void clearVariables(core::Shell& shell) {
  shell.settings.setVariable1("");
  shell.settings.setVariable2("");
  shell.settings.setVariableO("");
  std::string home = shell.run.homeDir;
  // A home of "D:\VORTALIX" gives "D:\"; one too short to hold a drive gives "C:\".
  shell.settings.setTargetDirectory(home.size() >= 2 ? home.substr(0, 2) + "\\" : "C:\\");
  redrawVariables(shell);
}

void takeFileIntoVariable(core::Shell& shell, ToolsState& tools, char which) {
  std::string name = tools.files.currentFileName();
  // A name without an extension may end in its dot: "README." is stored as "README". The test for
  // empty comes first, since back() needs at least one character.
  if (!name.empty() && name.back() == '.') name.pop_back();
  if (which == '1')
    shell.settings.setVariable1(name);
  else
    shell.settings.setVariable2(name);
  redrawVariables(shell);
}

void takeTargetDirectory(core::Shell& shell, ToolsState& tools) {
  std::string dir = tools.files.currentDirectory();
  shell.settings.setTargetDirectory(dir);
  redrawVariables(shell);
}

}  // namespace tools
