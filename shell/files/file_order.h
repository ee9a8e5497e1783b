// The orders of the file window: key bytes of the FileEntry, direction, label.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "settings/settings_block.h"
#include "shell/files/file_entry.h"

namespace files {

struct OrderKey {
  char direction = 'A';  // 'A' ascending, 'D' descending
  uint8_t offset = 0;    // key bytes in the FileEntry
  uint8_t length = 12;
};

struct OrderChoice {
  char key;             // in the "Order by:" menu
  std::string_view item;
  OrderKey order;
  uint16_t labelOffset;  // into kOrderLabels
};

using settings::kOrderLabels;

constexpr std::array<OrderChoice, 6> kOrderChoices{{
    {'N', "name", {'A', 0, 12}, 0},
    {'T', "type", {'A', 9, 3}, 5},
    {'S', "size_smallest", {'A', 13, 8}, 10},
    {'B', "size_biggest", {'D', 13, 8}, 10},
    {'E', "date_earliest", {'A', 21, 5}, 15},
    {'L', "date_latest", {'D', 21, 5}, 15},
}};

std::string_view orderLabel(uint16_t labelOffset);

// Whether a comes before b: the key bytes decide, then the bytes in front of the key; the
// direction applies to both.
bool entryBefore(const FileEntry& a, const FileEntry& b, const OrderKey& order);

void sortEntries(FileEntry* first, FileEntry* last, const OrderKey& order);

}  // namespace files
