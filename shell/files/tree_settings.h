// The trees in the settings file: the tree block after the settings block, then the saved
// home tree's block when one is kept.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shell/core/settings_block.h"
#include "shell/files/directory_tree.h"
#include "shell/files/home_tree.h"

namespace files {

// Fills the tree fields of the block (sizes, saved-tree flag, path and window record)
// and returns the bytes that follow the block in the file.
std::vector<uint8_t> storeTrees(core::SettingsBlock& block, const DirectoryTree& tree,
                                const SavedTree& saved);

// Reads the bytes that followed the block. The root takes the current path's drive;
// short blocks read as blanks. The tree's bar is left to the window positions.
void loadTrees(const core::SettingsBlock& block, std::span<const uint8_t> afterBlock,
               DirectoryTree& tree, SavedTree& saved);

}  // namespace files
