// TreeNode construction and name access.
#include "shell/files/tree_node.h"

#include <algorithm>

namespace files {

// Builds tree records and converts names to and from their fixed 14-byte field, which has no
// terminator when a name fills it. Reading stops at the first blank or zero byte, so a padded name
// and the root's "C:\" both come back without their filling.
std::string TreeNode::nameText() const {
  std::string text;
  for (char c : name) {
    if (c == ' ' || c == '\0') break;
    text.push_back(c);
  }
  return text;
}

void TreeNode::setName(std::string_view text) {
  std::fill(std::begin(name), std::end(name), ' ');
  // Text beyond 14 characters is cut; the blanks written first remove what a longer earlier name
  // left.
  std::copy_n(text.begin(), std::min(text.size(), sizeof name), name);
}

TreeNode makeNode(int level, std::string_view name) {
  TreeNode node;
  // Level 1 gives '1' and level 10 gives ':', the next character after '9'.
  node.depth = static_cast<char>('0' + level);
  node.marker = '.';
  node.setName(name);
  return node;
}

TreeNode makeRootNode(char driveLetter) {
  TreeNode node;
  node.depth = '0';
  node.marker = '.';
  std::fill(std::begin(node.name), std::end(node.name), ' ');
  node.name[0] = driveLetter;
  node.name[1] = ':';
  node.name[2] = '\\';
  node.name[3] = '\0';
  return node;
}

}  // namespace files
