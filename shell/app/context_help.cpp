// Context help: the hotkey prompt, the section of a key, and the manual opened at it.
#include "shell/app/context_help.h"

#include "shell/app/menu_commands.h"
#include "shell/core/menu_table.h"
#include "shell/core/message_box.h"

namespace app {

using namespace core;
namespace {

constexpr std::string_view kHelpPrompt =
    "Enter hotkey of command for which you want help...      (or enter '?' again to go to start of the VORTALIX manual)";
constexpr std::string_view kNoHelp = "Hotkey entered is invalid, or there is no help associated with that option.";

}  // namespace

std::optional<std::string_view> helpSectionOf(size_t menu, uint16_t key) {
  // Codes above 0xFF are extended keys. The cast to char below would drop their high byte and
  // could match an ordinary key.
  if (key > 0xFF) return std::nullopt;
  const char c = char(key);
  // Common keys win over the menu's own list, except in the tool editor menu and for Z in the main
  // menu, which go on to the lookup below.
  if (menu != kToolEditorMenu && !(menu == kMainMenu && c == 'Z')) {
    size_t common = kCommonHelpKeys.find(c);
    if (common != std::string_view::npos) return kCommonHelpSections[common];
  }
  if (menu == kToolEditorMenu && c == kToolEditorEditKey) return kToolEditorEditSection;
  const MenuDef& m = kMenus[menu];
  size_t at = m.keys.find(c);
  // Keys and help run in parallel, four help characters a key: the key at index 2 owns characters
  // 8 to 11 and needs a help text of at least 12. A shorter text leaves the later keys without a
  // section.
  if (at == std::string_view::npos || (at + 1) * 4 > m.help.size()) return std::nullopt;
  return m.help.substr(at * 4, 4);
}

void contextHelpCommand(App& app, uint16_t) {
  Shell& shell = app.shell;
  uint16_t k = messageBox(shell, MbQuestion, kHelpPrompt);
  if (k == input::key::Esc) return;
  if (k == '?') {
    tools::runContextHelp(shell, app.tools, "", false);
    return;
  }
  const size_t menu = shell.settings.currentMenu();
  std::optional<std::string_view> section = helpSectionOf(menu, k);
  if (!section) {
    messageBox(shell, MbContinue, kNoHelp);
    return;
  }
  tools::runContextHelp(shell, app.tools, *section, menu == kToolEditorMenu);
}

}  // namespace app
