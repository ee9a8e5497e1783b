// Menu lines: markup drawn cell by cell, the freeze label, the hotkey case flip, toggles.
#include "shell/core/menu_lines.h"

#include <cctype>

#include "shell/core/menu_table.h"

namespace core {
using settings::ColourItem;
using settings::SettingsBlock;
namespace {

// Keeps a working copy of each menu's text in shell.menu.texts, edits it in place and draws it on
// rows 0 and 1. Each edit swaps characters for as many others, so the markup and the cells after
// it stay put. Menu 7's copy comes from the settings, so label and case changes to it are stored
// back there. initMenuTexts has to run first, as the other functions search or draw these copies.
struct Toggle {
  size_t menu;
  std::string_view label;  // the text before the two rewritten characters, past any hotkey letter
  bool (*on)(const SettingsBlock&);
};

constexpr Toggle kToggles[] = {
    {kSystemMenu, "afety:o", [](const SettingsBlock& s) { return s.safetyMode(); }},
    {kSystemMenu, "ouse:o", [](const SettingsBlock& s) { return s.mouse(); }},
    {kSystemMenu, "earing:o", [](const SettingsBlock& s) { return s.keyboardClearing(); }},
    {kSystemMenu, "rate:o", [](const SettingsBlock& s) { return s.keyRate(); }},
    {kToolMenu, "ebug:o", [](const SettingsBlock& s) { return s.debug(); }},
};

// The menus after this one mark hotkeys with "^" alone, so they have no "~" letter to flip.
constexpr size_t kLastHotkeyCaseMenu = 7;

}  // namespace

void initMenuTexts(Shell& shell) {
  for (size_t i = 0; i < kMenus.size(); ++i) shell.menu.texts[i] = std::string(kMenus[i].text);
  shell.menu.texts[kFunctionKeyMenu] = shell.settings.functionKeyMenuText();
}

void storeFunctionKeyText(Shell& shell) { shell.settings.setFunctionKeyMenuText(shell.menu.texts[kFunctionKeyMenu]); }

void drawMenuLines(Shell& shell) {
  screen::Screen& v = shell.video();
  const uint8_t normal = shell.colour(ColourItem::CommandLines);
  const uint8_t hot = shell.colour(ColourItem::MenuHotkeys);
  v.fill({0, 0, 1, screen::kColumns - 1}, uint8_t(' '), normal);
  const std::string& text = shell.menu.texts[shell.settings.currentMenu()];
  int cell = 0;
  for (size_t i = 0; i < text.size() && cell < 2 * screen::kColumns; ++i) {
    char c = text[i];
    uint8_t attr = normal;
    // A marker at the very end of the text has no character to colour and is drawn as itself.
    if ((c == '~' || c == '^') && i + 1 < text.size()) {
      c = text[++i];
      attr = hot;
    } else if (c == '!') {
      // Jumps to the first cell of row 1, however short row 0 is.
      cell = screen::kColumns;
      continue;
    }
    v.putCell(cell / screen::kColumns, cell % screen::kColumns, {uint8_t(c), attr});
    ++cell;
  }
}

void selectMenu(Shell& shell, size_t menu) {
  SettingsBlock& s = shell.settings;
  s.setCurrentMenu(uint8_t(menu));
  const bool frozen = s.menuFrozen(menu);
  s.setFreezeState(frozen ? 0 : 2);
  if (kMenus[menu].hasFreezeLabel) {
    std::string& text = shell.menu.texts[menu];
    size_t at = freezeLabelAt(text);
    if (at != std::string::npos) text.replace(at, 2, frozen ? "un" : "  ");
    if (menu == kFunctionKeyMenu) storeFunctionKeyText(shell);
  }
  drawMenuLines(shell);
}

void flipMenuHotkeys(Shell& shell, bool functionKeyMenu) {
  for (size_t m = 0; m <= kLastHotkeyCaseMenu; ++m) {
    if (m == kFunctionKeyMenu && !functionKeyMenu) continue;
    std::string& text = shell.menu.texts[m];
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != '~') continue;
      // isalpha takes no negative values other than EOF, so characters above 0x7F must go in
      // unsigned.
      unsigned char c = static_cast<unsigned char>(text[i + 1]);
      if (std::isalpha(c)) text[i + 1] = char(std::islower(c) ? std::toupper(c) : std::tolower(c));
    }
  }
  storeFunctionKeyText(shell);
}

void refreshToggleLabels(Shell& shell) {
  for (const Toggle& t : kToggles) {
    std::string& text = shell.menu.texts[t.menu];
    size_t at = text.find(t.label);
    // The label ends in "o", so "ff" gives "off" and "n " gives "on ", both three cells wide.
    if (at != std::string::npos) text.replace(at + t.label.size(), 2, t.on(shell.settings) ? "n " : "ff");
  }
}

}  // namespace core
