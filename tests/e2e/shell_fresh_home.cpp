// Test helper: lays out a fresh shell home (settings as installed, empty pages, tools version line, no jobs).
#include <cstdio>
#include <fstream>
#include <string>

#include "settings/settings_block.h"

// Writes the four data files of a new shell home into a folder that must already exist, since
// opening a stream creates no folders. Without a monitor key, 'C' is used.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: shell_fresh_home FOLDER [MONITOR-KEY]\n");
    return 2;
  }
  const std::string dir = argv[1];
  settings::SettingsBlock s = settings::initialSettings();
  settings::applyMonitorChoice(s, argc > 2 ? argv[2][0] : 'C');
  auto tree = settings::initialTreeBlock();
  std::ofstream init(dir + "/KZ_INIT1.DAT", std::ios::binary);
  init.write(reinterpret_cast<const char*>(s.image().data()), std::streamsize(s.image().size()));
  // The tree block follows the settings image directly in the same file.
  init.write(reinterpret_cast<const char*>(tree.data()), std::streamsize(tree.size()));
  // The unnamed stream leaves an empty file behind.
  std::ofstream(dir + "/KZ_PAGES.DAT", std::ios::binary);
  std::ofstream(dir + "/KZ_TOOLS.DAT", std::ios::binary) << ";v3.0 \r\n";
  std::ofstream(dir + "/KZ_JOBS!.DAT", std::ios::binary) << "Job list\r\n";
  return init ? 0 : 1;
}
