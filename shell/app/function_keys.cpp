// Function keys: running a key's tool, and editing its label and tool name from menu 7.
#include <string>

#include "shell/app/menu_commands.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/core/message_box.h"

namespace app {

using namespace core;
namespace {

constexpr std::string_view kWhichKey = "Enter number of function key you wish to edit (1-8 only)...";
constexpr std::string_view kInvalidKey = "You entered an invalid function key number.";
constexpr std::string_view kDescriptionPrompt = "Enter Menu option Description:";
constexpr std::string_view kToolPrompt = "Enter name of tool to be run when option selected.";
constexpr size_t kSlotWidth = 19;
constexpr size_t kLabelOffset = 5;
constexpr size_t kHelpItemWidth = 14;  // "^? ^<^e^s^c^>!" between F4 and F5
constexpr size_t kLabelWidth = 14;

// Where the label of key n (0-7) starts in menu 7's text.
size_t labelAt(size_t n) { return n * kSlotWidth + (n >= 4 ? kHelpItemWidth : 0) + kLabelOffset; }

std::string padded(std::string s) {
  s.resize(kLabelWidth, ' ');
  return s;
}

void editFunctionKey(App& app, size_t n) {
  Shell& shell = app.shell;
  std::string& text = shell.menu.texts[kFunctionKeyMenu];
  const size_t at = labelAt(n);
  // A damaged settings file can end the text early: the label is what there is of it.
  std::string label = at < text.size() ? text.substr(at, kLabelWidth) : std::string();
  if (messageBoxInput(shell, MbInput | MbEsc, kDescriptionPrompt, label, kLabelWidth) == input::key::Esc) return;
  std::string tool = shell.settings.functionKeyToolName(n);
  if (messageBoxInput(shell, MbInput | MbEsc, kToolPrompt, tool, kLabelWidth) == input::key::Esc) return;
  if (text.size() < at + kLabelWidth) text.resize(at + kLabelWidth, ' ');
  text.replace(at, kLabelWidth, padded(label));
  storeFunctionKeyText(shell);
  shell.settings.setFunctionKeyToolName(n, tool);
  if (shell.settings.currentMenu() == kFunctionKeyMenu) drawMenuLines(shell);
}

}  // namespace

void functionKeyCommand(App& app, uint16_t key) {
  const size_t n = size_t(key - '1');
  if (app.shell.menu.editMode) {
    app.shell.menu.editMode = false;
    editFunctionKey(app, n);
    return;
  }
  tools::runFunctionKey(app.shell, app.tools, n);
}

void editFunctionKeyCommand(App& app, uint16_t) {
  Shell& shell = app.shell;
  uint16_t k = messageBox(shell, MbQuestion, kWhichKey);
  if (k == input::key::Esc) return;
  const std::string_view keys = kMenus[kFunctionKeyMenu].keys;
  size_t at = k <= 0xFF ? keys.find(char(k)) : std::string_view::npos;
  if (k < '1' || k > '8' || at == 0 || at == std::string_view::npos || keys[at - 1] != '*') {
    messageBox(shell, MbContinue, kInvalidKey);
    return;
  }
  // The digit's handler runs again, now to edit the key.
  shell.menu.editMode = true;
  shell.menu.redispatch = true;
  shell.menu.redispatchKey = k;
}

}  // namespace app
