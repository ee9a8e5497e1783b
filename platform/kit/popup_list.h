// The screen kit's pop-up selection list: a framed list, arrows and Enter, Esc cancels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/screen.h"

namespace kit {

struct PopupListColours {
  uint8_t normal = 0x70;
  uint8_t bar = 0x1F;
  uint8_t hotkey = 0x74;
};
void setPopupListColours(PopupListColours c);

// Shows the items in a framed box at (top, left), restores the screen afterwards; the
// chosen index, or nullopt on Esc. The first capital letter of an item is its hotkey
// (shown in the hotkey colour): typing it chooses the item, and so does a left click.
std::optional<int> popupList(int top, int left, const std::vector<std::string>& items,
                             screen::Border border = screen::Border::Single, int start = 0);

struct PopupListOptions {
  std::string title;  // shown in the top frame line
  screen::Border border = screen::Border::Single;
  int start = 0;  // the item under the bar at first
};
std::optional<int> popupList(int top, int left, const std::vector<std::string>& items,
                             const PopupListOptions& opt);

}  // namespace kit
