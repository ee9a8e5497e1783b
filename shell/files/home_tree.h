// The home drive's tree, kept aside while another drive is shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/files/directory_tree.h"

namespace files {

struct SavedTree {
  bool saved = false;
  std::vector<TreeNode> nodes;
  uint16_t currentIndex = 1;
  uint8_t cursorRow = 5;
  std::string path;  // the current path when it was saved
  uint32_t endOffset() const { return static_cast<uint32_t>(2 + 16 * nodes.size()); }
};

// Keeps a copy of the tree, its bar and the current path; the tree in use goes on as is.
void saveHomeTree(const DirectoryTree& tree, std::string_view currentPath, SavedTree& saved);
// Takes back the saved tree, bar and path; the saved copy stays for a later restore.
// False (and nothing changed) when no tree was saved.
bool restoreHomeTree(const SavedTree& saved, DirectoryTree& tree, std::string& currentPath);

}  // namespace files
