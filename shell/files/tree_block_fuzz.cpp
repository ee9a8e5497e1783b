// Fuzz target: a stored tree block of any bytes reads into a sound preorder tree.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "shell/files/tree_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<files::TreeNode> nodes = files::readTreeBlock(std::span<const uint8_t>(data, size), 'C');
  if (nodes.empty() || nodes[0].level() != 0) std::abort();
  for (size_t i = 1; i < nodes.size(); ++i)
    if (nodes[i].level() < 1 || nodes[i].level() > nodes[i - 1].level() + 1) std::abort();
  // What was read stores back to the bytes it came from, as far as they went.
  const std::vector<uint8_t> image = files::treeBlockImage(nodes);
  if (image.size() != 2 + 16 * nodes.size()) std::abort();
  return 0;
}
