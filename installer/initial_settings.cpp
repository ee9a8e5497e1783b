// The initial settings file: the shell's fresh block, the monitor's colours, the tree.
#include "installer/initial_settings.h"

#include "settings/settings_block.h"

namespace installer {

std::vector<uint8_t> initialSettingsFile(char monitorKey) {
  settings::SettingsBlock block = settings::initialSettings();
  settings::applyMonitorChoice(block, monitorKey);
  std::vector<uint8_t> file(block.image().begin(), block.image().end());
  std::array<uint8_t, settings::kInitialTreeBlockSize> tree = settings::initialTreeBlock();
  file.insert(file.end(), tree.begin(), tree.end());
  return file;
}

}  // namespace installer
