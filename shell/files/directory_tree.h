// The directory tree buffer: TreeNodes in preorder, with the tree window's bar position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/files/block_array.h"
#include "shell/files/tree_node.h"

namespace files {

// The settings file stores the tree block's size in 16 bits, so no tree holds more nodes
// than fit in 65,535 bytes with the count word (one 64 KB block, as the tree always had).
constexpr size_t kMaxTreeNodes = (0xFFFF - 2) / 16;

// Where a list window's rows lie (the main windows: from row 5, 16 rows on 25 lines).
struct ListGeometry {
  int listFirstRow = 5;
  int pageSize = 16;
};

// The root comes first; each node is followed directly by the nodes of its shown subtree,
// and the children of one node are contiguous and sorted by name. Indexes are 1-based
// (1 is the root), as the window counts them.
class DirectoryTree {
  // The bar of a tree shown in no window (first, so that it exists before the references).
  struct OwnBar {
    uint16_t currentIndex = 1;
    uint8_t cursorRow = 5;
    uint16_t itemCount = 0;
  };
  OwnBar own_;

 public:
  // A tree of its own, with its own bar.
  DirectoryTree();
  // The tree shown in a window: the bar is the window record's and the record's item
  // count follows the tree.
  DirectoryTree(uint16_t& windowIndex, uint8_t& windowRow, uint16_t& windowItemCount);
  // A copy has a bar of its own; an assignment takes the other's nodes and bar position
  // into this tree's bar, wherever that lives.
  DirectoryTree(const DirectoryTree& other);
  DirectoryTree& operator=(const DirectoryTree& other);

  size_t count() const { return nodes_.size(); }
  // Offset just past the last node in the stored block (count word + nodes).
  uint32_t endOffset() const { return static_cast<uint32_t>(2 + 16 * nodes_.size()); }
  const TreeNode& node(size_t index) const { return nodes_[index - 1]; }
  TreeNode& node(size_t index) { return nodes_[index - 1]; }
  std::vector<TreeNode> nodes() const { return {nodes_.begin(), nodes_.end()}; }
  // Takes these nodes into a fresh block with room for 1,024 more.
  void setNodes(const std::vector<TreeNode>& nodes);
  // Paragraphs of the block: what the nodes need plus room for 1,024 more at each
  // (re)allocation; a block that fills up between them grows by the same room.
  static uint32_t blockParagraphs(size_t nodeCount) { return static_cast<uint32_t>((2 + 16 * nodeCount) / 16 + 1025); }
  uint32_t paragraphs() const { return nodes_.paragraphs(); }

  // The bar: 1-based index and screen row.
  uint16_t& currentIndex;
  uint8_t& cursorRow;

  // A one-node tree for the drive; the bar on the root at the first list row.
  void resetToRoot(char driveLetter, const ListGeometry& geometry);

  // Whether nodes deeper than this one follow it.
  bool hasShownSubtree(size_t index) const;
  // The last node of the shown subtree (the node itself when nothing is shown).
  size_t subtreeEnd(size_t index) const;

  // Puts the names as children right below the node, in name order, and moves the bar's
  // row up so that they can be seen. Returns how many were inserted.
  size_t insertChildren(size_t index, std::vector<std::string> names, const ListGeometry& geometry);
  // Removes the shown subtree (all but the root when the node is the root).
  void collapse(size_t index);

  // Removes the current node (with its shown subtree); the bar goes to the node above.
  void removeCurrent(const ListGeometry& geometry);
  void renameCurrent(std::string_view name) { node(currentIndex).setName(name); }

  // The 18-column window line of a node.
  std::string lineText(size_t index) const;

 private:
  void counted() { *itemCount_ = static_cast<uint16_t>(nodes_.size()); }

  uint16_t* itemCount_ = &own_.itemCount;
  BlockArray<TreeNode> nodes_;
};

// The depth as shown: '1'-'9', then 'A' for 10, 'B' for 11, ...
char depthCharacter(int level);

}  // namespace files
