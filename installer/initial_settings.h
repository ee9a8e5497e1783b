// KZ_INIT1.DAT as a fresh installation writes it.
#pragma once

#include <cstdint>
#include <vector>

namespace installer {

// 1212 bytes: the initial settings block with the colours chosen by the key pressed at
// the monitor question, then the 16-byte directory-tree block.
std::vector<uint8_t> initialSettingsFile(char monitorKey);

}  // namespace installer
