// The directory tree as the settings file stores it: a 16-bit count, then the nodes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "shell/files/tree_node.h"

namespace files {

// Count word (little-endian) and the nodes: 2 + 16 x count bytes.
std::vector<uint8_t> treeBlockImage(const std::vector<TreeNode>& nodes);

// The nodes of a stored block. The count decides how many nodes there are; bytes missing
// from a short block read as blanks. The root's name takes the drive of the current path.
// A damaged block keeps only its nodes up to the first one that breaks the preorder.
std::vector<TreeNode> readTreeBlock(std::span<const uint8_t> stored, char driveLetter);

}  // namespace files
