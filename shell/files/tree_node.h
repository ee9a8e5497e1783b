// The 16-byte record of one directory in the tree buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// depth is '0' + depth ('0' the root, ':' for depth 10, and on in character order);
// marker is '.' (not known yet), '+' (has subdirectories) or '-' (has none); name is the
// DOS name padded with blanks to 14. The root holds its root path ("C:\") and a zero byte.
struct TreeNode {
  char depth = '0';
  char marker = '.';
  char name[14] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

  int level() const { return static_cast<uint8_t>(depth) - '0'; }
  // The name up to its first blank (the root: up to its zero byte).
  std::string nameText() const;
  void setName(std::string_view text);

  friend bool operator==(const TreeNode&, const TreeNode&) = default;
};
static_assert(sizeof(TreeNode) == 16);

TreeNode makeNode(int level, std::string_view name);
TreeNode makeRootNode(char driveLetter);

}  // namespace files
