// The fixed colour schemes and the colour item names, in the order of the colour bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "settings/settings_block.h"

namespace settings {

using ColourSet = std::array<uint8_t, kColourCount>;

struct ColourScheme {
  char letter;
  std::string_view name;  // 11 characters, as the colour setup shows it
  ColourSet colours;      // unused for "U", whose colours are the user-set ones
};

// In the order "n" steps through them; after "U" comes "C" again.
inline constexpr std::array<ColourScheme, 6> kColourSchemes{{
    {'C', "Color      ",
     {0x1F, 0x1C, 0x3F, 0x5F, 0x8F, 0x0F, 0x75, 0x03, 0x1F, 0x1F, 0x0B, 0xF0, 0x8F, 0x70, 0x20, 0x0A, 0x00, 0x07}},
    {'D', "Color-43/50",
     {0x1F, 0x1C, 0x5F, 0xE0, 0x8F, 0x0F, 0xB0, 0x03, 0x1F, 0x1F, 0x0B, 0xF0, 0x8F, 0x70, 0x20, 0x0A, 0x00, 0x07}},
    {'G', "Grey-scale1",
     {0xF0, 0x1F, 0xE2, 0x1F, 0x30, 0xF0, 0x60, 0x70, 0x0F, 0x70, 0x0F, 0x0F, 0x1F, 0x07, 0xF0, 0xB0, 0xFF, 0x0F}},
    {'I', "Grey-scale2",
     {0x0E, 0xB0, 0x4F, 0xE0, 0xEF, 0x0F, 0x70, 0x2F, 0x30, 0x70, 0x1F, 0xF0, 0xF0, 0x07, 0xF0, 0xB0, 0xFF, 0x0F}},
    {'M', "Monochrome ",
     {0x8F, 0xF8, 0x87, 0xF0, 0xFF, 0xF9, 0xF0, 0xF1, 0xF1, 0xF9, 0x89, 0xF0, 0xF8, 0x8F, 0xF0, 0xF0, 0x80, 0x1F}},
    {'U', "User-Set   ", {}},
}};

constexpr size_t kUserSetScheme = 5;

// Index in kColourSchemes of a scheme letter; any letter but the first five counts as "U".
constexpr size_t schemeIndex(char letter) {
  for (size_t i = 0; i < kUserSetScheme; ++i)
    if (kColourSchemes[i].letter == letter) return i;
  return kUserSetScheme;
}

inline constexpr std::array<std::string_view, kColourCount> kColourItemNames{
    "Command & Variable Lines", "Command Menu Hotkeys", "Inactive Window Borders",
    "Active Window Borders",    "Main Window Shadows",  "Window Entries",
    "Current Window Entries",   "Tagged Files",         "Copy/Move Window",
    "System Popup Windows",     "Input Fields",         "Desktop & Tool Info Line",
    "Tool Edit Desktop",        "ZEPHVIEW text window", "ZEPHVIEW status lines",
    "ZEPHVIEW find line",       "Screen Blanking Color", "DOS Screen",
};

}  // namespace settings
