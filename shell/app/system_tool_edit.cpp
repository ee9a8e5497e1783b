// The "*" command: choose a command whose system tool is to be edited.
#include "shell/app/menu_commands.h"
#include "shell/core/menu_table.h"
#include "shell/core/message_box.h"

namespace app {

using namespace core;
namespace {

// Asks for a hotkey and, if the current menu lists it with a system tool, leaves it to be
// dispatched again in edit mode.
constexpr std::string_view kWhichCommand = "Enter hotkey of command whose system tool you wish to edit...";
constexpr std::string_view kNoSystemTool =
    "Hotkey entered is invalid, or there is no system tool associated with that option.";

}  // namespace

void editSystemToolCommand(App& app, uint16_t) {
  Shell& shell = app.shell;
  uint16_t k = messageBox(shell, MbQuestion, kWhichCommand);
  if (k == input::key::Esc) return;
  const std::string_view keys = kMenus[shell.settings.currentMenu()].keys;
  // A "*" before a key in the list marks a system tool. Codes above 0xFF are refused first, since
  // the cast would turn 0x144 into D.
  size_t at = k <= 0xFF ? keys.find(std::string{'*', char(k)}) : std::string_view::npos;
  if (at == std::string_view::npos) {
    messageBox(shell, MbContinue, kNoSystemTool);
    return;
  }
  shell.menu.editMode = true;
  shell.menu.redispatch = true;
  shell.menu.redispatchKey = k;
}

}  // namespace app
