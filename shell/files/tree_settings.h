// The trees in the settings file: the tree block after the settings block, then the saved
// home tree's block when one is kept.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "settings/settings_block.h"
#include "shell/files/directory_tree.h"
#include "shell/files/home_tree.h"

namespace files {

struct StoredTrees {
  std::vector<uint8_t> tree;    // follows the settings block
  std::vector<uint8_t> second;  // follows the tree block when a home tree is kept
};

// Fills the tree fields of the block (sizes, saved-tree flag, path and window record)
// and returns the blocks that follow it in the file.
StoredTrees storeTrees(settings::SettingsBlock& block, const DirectoryTree& tree, const SavedTree& saved);

// Reads the blocks that followed the settings block. The root takes the current path's
// drive; short blocks read as blanks. The tree's bar is left to the window positions.
void loadTrees(const settings::SettingsBlock& block, std::span<const uint8_t> treeBlock,
               std::span<const uint8_t> secondBlock, DirectoryTree& tree, SavedTree& saved);

}  // namespace files
