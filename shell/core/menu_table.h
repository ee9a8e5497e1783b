// The fourteen command menus: texts with markup, key lists, help sections, safety masks.
//
// Markup: "~" before a hotkey letter (its case follows the hotkey case setting), "^"
// before a character shown in the hotkey colour as it is, "!" ends the first line, "*"
// marks a command carried out by a system tool the user may edit. Keys are upper case;
// Tab and Esc are 0x09 and 0x1B. `safety` has one character per key: 'd' where safety
// mode denies it. `help` holds a 4-character manual section per key, for the keys up to
// the last that has one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace core {

struct MenuDef {
  std::string_view text;
  std::string_view keys;
  std::string_view help;
  std::string_view safety;
  bool hasFreezeLabel;
};

constexpr size_t kMainMenu = 0;
constexpr size_t kSystemMenu = 1;
constexpr size_t kPageMenu = 2;
constexpr size_t kToolMenu = 3;
constexpr size_t kDirectoryMenu = 4;
constexpr size_t kMoreFileMenu = 5;
constexpr size_t kCopyToMenu = 6;
constexpr size_t kFunctionKeyMenu = 7;
constexpr size_t kToolEditorMenu = 8;
constexpr size_t kOrderMenu = 9;
constexpr size_t kAttributeMenu = 10;
constexpr size_t kInputChoiceMenu = 11;
constexpr size_t kBookmarkMenu = 12;
constexpr size_t kAboutMenu = 13;

extern const std::array<MenuDef, 14> kMenus;

// Keys most menus share and their help sections.
constexpr std::string_view kCommonHelpKeys = "Z><\\/ ,.*+\x1B\t";
constexpr std::array<std::string_view, 12> kCommonHelpSections{"2.3 ", "8.9 ", "8.8 ", "2.1 ", "2.1 ", "8.4 ",
                                                               "8.5 ", "8.6 ", "& Sy", "3.15", "2.3 ", "3.16"};
// Menu 8's edit key, not in its key list, and its help section.
constexpr char kToolEditorEditKey = 'E';
constexpr std::string_view kToolEditorEditSection = "4.6 ";

// Whether safety mode allows the key at this position of the menu.
bool safetyAllows(size_t menu, size_t position);
// The place of the two characters in front of "free~ze" in a text, or npos.
size_t freezeLabelAt(std::string_view text);

}  // namespace core
