// The directory tree as the settings file stores it: a 16-bit count, then the nodes.
#include "shell/files/tree_block.h"

#include <cstring>

namespace files {

// Turns a node list into a count with 16-byte records and back. Writing copies the nodes' memory
// as it stands, so TreeNode has to stay 16 bytes of plain data. Reading takes any bytes and gives
// a list that starts with a root and goes at most one level deeper from one node to the next.
std::vector<uint8_t> treeBlockImage(const std::vector<TreeNode>& nodes) {
  std::vector<uint8_t> image(2 + 16 * nodes.size());
  image[0] = static_cast<uint8_t>(nodes.size() & 0xFF);
  image[1] = static_cast<uint8_t>(nodes.size() >> 8);
  if (!nodes.empty()) std::memcpy(image.data() + 2, nodes.data(), 16 * nodes.size());
  return image;
}

std::vector<TreeNode> readTreeBlock(std::span<const uint8_t> stored, char driveLetter) {
  size_t count = 0;
  if (stored.size() >= 2) count = stored[0] | (static_cast<size_t>(stored[1]) << 8);
  // A zero or absent count still gives one node, which the root's name is written to below.
  if (count == 0) count = 1;

  std::vector<TreeNode> nodes;
  nodes.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    uint8_t bytes[16];
    std::memset(bytes, ' ', sizeof bytes);
    const size_t from = 2 + 16 * i;
    if (from < stored.size()) {
      // With 30 bytes stored, the node at i = 1 starts at 18 and gets 12 bytes; its last 4 stay
      // blank.
      const size_t have = std::min<size_t>(16, stored.size() - from);
      std::memcpy(bytes, stored.data() + from, have);
    }
    TreeNode node;
    std::memcpy(&node, bytes, sizeof node);
    if (i == 0) {
      node.depth = '0';
    } else {
      const int level = node.level();
      // After a node of level 1, a level of 1 or 2 may follow; 3 would have no parent.
      if (level < 1 || level > nodes.back().level() + 1) break;
    }
    nodes.push_back(node);
  }
  nodes[0].name[0] = driveLetter;
  nodes[0].name[1] = ':';
  if (nodes[0].name[2] != '\\') {  // a blank or damaged root still names its root path
    nodes[0].name[2] = '\\';
    nodes[0].name[3] = '\0';
  }
  return nodes;
}

}  // namespace files
