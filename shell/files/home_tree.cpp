// The home drive's tree, kept aside while another drive is shown.
#include "shell/files/home_tree.h"

namespace files {

// Saving overwrites the whole record, so the latest save is the one restored; restoring replaces
// the nodes first and then sets the bar, so the bar can be checked against the new count.
void saveHomeTree(const DirectoryTree& tree, std::string_view currentPath, SavedTree& saved) {
  saved.saved = true;
  saved.nodes = tree.nodes();
  saved.currentIndex = tree.currentIndex;
  saved.cursorRow = tree.cursorRow;
  saved.path = std::string(currentPath);
}

bool restoreHomeTree(const SavedTree& saved, DirectoryTree& tree, std::string& currentPath) {
  if (!saved.saved || saved.nodes.empty()) return false;
  tree.setNodes(saved.nodes);
  tree.currentIndex = saved.currentIndex;
  tree.cursorRow = saved.cursorRow;
  // A saved index of 0, or of 9 in a tree of 5 nodes, puts the bar on the root; the row stays as
  // saved.
  if (tree.currentIndex < 1 || tree.currentIndex > tree.count()) tree.currentIndex = 1;
  currentPath = saved.path;
  return true;
}

}  // namespace files
