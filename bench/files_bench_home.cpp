// Lays out a shell home for the side-by-side benchmark: settings that start in a folder
// with the Directory Tree current and the tree showing the root's subdirectories.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "settings/settings_block.h"
#include "shell/files/directory_tree.h"
#include "shell/files/tree_block.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: files_bench_home HOME-FOLDER CURRENT-SUBDIR ROOT-SUBDIR...\n");
    return 2;
  }
  const std::string home = argv[1];
  const std::string current = argv[2];
  std::vector<std::string> names(argv + 3, argv + argc);

  settings::SettingsBlock s = settings::initialSettings();
  settings::applyMonitorChoice(s, 'C');
  s.setFirstRun(false);
  s.setSafetyMode(false);
  s.setCurrentPath("C:\\" + current);
  s.setTargetDirectory("C:\\");
  s.setCurrentWindow(3);

  files::DirectoryTree tree;
  tree.resetToRoot('C', files::ListGeometry{});
  tree.insertChildren(1, names, files::ListGeometry{});
  uint16_t index = 1;
  for (size_t i = 2; i <= tree.count(); ++i)
    if (tree.node(i).nameText() == current) index = static_cast<uint16_t>(i);
  s.setWindowPosition(settings::SavedWindow::DirectoryTree, {index, static_cast<uint8_t>(4 + index)});
  s.setWindowPosition(settings::SavedWindow::Files, {1, 5});
  const std::vector<uint8_t> block = files::treeBlockImage(tree.nodes());
  s.setTreeBlockSize(static_cast<uint16_t>(block.size()));

  std::ofstream init(home + "/KZ_INIT1.DAT", std::ios::binary);
  init.write(reinterpret_cast<const char*>(s.image().data()), std::streamsize(s.image().size()));
  init.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
  std::ofstream(home + "/KZ_PAGES.DAT", std::ios::binary);
  std::ofstream(home + "/KZ_TOOLS.DAT", std::ios::binary) << ";v3.0 \r\n";
  // The shell will not start without its jobs file: the installer's, with no jobs.
  std::ofstream(home + "/KZ_JOBS!.DAT", std::ios::binary) << "VORTALIX 3.0 job list. Jobs follow this line, two lines each.\r\n";
  return init ? 0 : 1;
}
