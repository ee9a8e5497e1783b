// The directory tree buffer: insertion by three reversals, collapse, removal, line text.
#include "shell/files/directory_tree.h"

#include <algorithm>
#include <cstring>

#include "platform/text/letter_case.h"

namespace files {

namespace {

// Keeps the shown directories as one flat preorder array, where a node's depth alone tells what
// lies below it. Expanding inserts a sorted block of children behind their node; collapsing and
// removing erase the run of deeper nodes that follows it. Changes to the array end in counted(),
// so that the item count, which may live in a window's record, stays equal to the array's size.
// The bar is reached through references and follows the same rule of ownership.
constexpr size_t kLineWidth = 18;

uint8_t folded(char c) { return static_cast<uint8_t>(text::upper(c)); }

// All 16 bytes, letters without case; depth and marker are equal within one block.
bool nodeLess(const TreeNode& a, const TreeNode& b) {
  const char* pa = reinterpret_cast<const char*>(&a);
  const char* pb = reinterpret_cast<const char*>(&b);
  for (size_t i = 0; i < sizeof(TreeNode); ++i) {
    if (folded(pa[i]) != folded(pb[i])) return folded(pa[i]) < folded(pb[i]);
  }
  return false;
}

}  // namespace

char depthCharacter(int level) {
  return level <= 9 ? static_cast<char>('0' + level) : static_cast<char>('A' + level - 10);
}

// A node fills one 16-byte paragraph. blockParagraphs(n) comes to n + 1025, and as the count word
// takes 2 bytes of that, 1,024 whole nodes still fit.
constexpr uint32_t kRoomParagraphs = 1025;

DirectoryTree::DirectoryTree() : currentIndex(own_.currentIndex), cursorRow(own_.cursorRow) {
  setNodes({makeRootNode('C')});
}

DirectoryTree::DirectoryTree(uint16_t& windowIndex, uint8_t& windowRow, uint16_t& windowItemCount)
    : currentIndex(windowIndex), cursorRow(windowRow), itemCount_(&windowItemCount) {
  setNodes({makeRootNode('C')});
}

// The references must bind to this object's own_; a memberwise copy would leave them on the other
// tree's bar. counted() replaces the 0 given for the item count.
DirectoryTree::DirectoryTree(const DirectoryTree& other)
    : own_{other.currentIndex, other.cursorRow, 0},
      currentIndex(own_.currentIndex),
      cursorRow(own_.cursorRow),
      nodes_(other.nodes_) {
  counted();
}

DirectoryTree& DirectoryTree::operator=(const DirectoryTree& other) {
  if (this == &other) return *this;
  nodes_ = other.nodes_;
  currentIndex = other.currentIndex;
  cursorRow = other.cursorRow;
  counted();
  return *this;
}

void DirectoryTree::setNodes(const std::vector<TreeNode>& nodes) {
  nodes_.release();
  if (!nodes_.reserve(blockParagraphs(nodes.size()))) {
    counted();
    return;
  }
  for (const TreeNode& n : nodes) nodes_.push_back(n, kRoomParagraphs);
  if (nodes_.empty()) nodes_.push_back(makeRootNode('C'), kRoomParagraphs);
  if (currentIndex < 1 || currentIndex > nodes_.size()) currentIndex = 1;
  counted();
}

void DirectoryTree::resetToRoot(char driveLetter, const ListGeometry& geometry) {
  nodes_.clear();
  nodes_.push_back(makeRootNode(driveLetter), kRoomParagraphs);
  currentIndex = 1;
  cursorRow = static_cast<uint8_t>(geometry.listFirstRow);
  counted();
}

bool DirectoryTree::hasShownSubtree(size_t index) const {
  return index < nodes_.size() && node(index + 1).level() > node(index).level();
}

// With DOS at 2, its subtree at 3 to 5 and GAMES at 6, the scan from 2 stops at GAMES, which is no
// deeper than DOS, and returns 5.
size_t DirectoryTree::subtreeEnd(size_t index) const {
  size_t last = index;
  while (last < nodes_.size() && node(last + 1).level() > node(index).level()) ++last;
  return last;
}

size_t DirectoryTree::insertChildren(size_t index, std::vector<std::string> names,
                                     const ListGeometry& geometry) {
  TreeNode& parent = node(index);
  const int level = parent.level() + 1;
  const size_t n = names.size();
  if (n == 0) {
    if (parent.marker == '+') parent.marker = '-';
    return 0;
  }
  // Append the new block after the old tail, sort it, then rotate it in front of the tail.
  const size_t insertAt = index;  // 0-based position just after the node
  const size_t oldEnd = nodes_.size();
  for (const std::string& name : names) {
    // All or nothing: if one node finds no room, those already appended are dropped and the tree
    // is as before.
    if (!nodes_.push_back(makeNode(level, name), kRoomParagraphs)) {
      nodes_.truncate(oldEnd);
      return 0;
    }
  }
  // Taken after the appends, which can grow the block.
  TreeNode* first = nodes_.begin() + insertAt;
  TreeNode* middle = nodes_.begin() + oldEnd;
  std::sort(middle, nodes_.end(), nodeLess);
  // With G W as the tail and B U as the sorted block, G W B U becomes W G U B after two reversals
  // and B U G W after the third.
  std::reverse(first, middle);
  std::reverse(middle, nodes_.end());
  std::reverse(first, nodes_.end());
  counted();

  // On a 16-row page, a bar on row 15 is at position 10: four children leave it there (14), five
  // move it to row 10.
  const int position = cursorRow - geometry.listFirstRow;
  if (position + static_cast<int>(n) > geometry.pageSize - 2)
    cursorRow = static_cast<uint8_t>(std::max(geometry.listFirstRow, cursorRow - static_cast<int>(n)));
  return n;
}

void DirectoryTree::collapse(size_t index) {
  if (index == 1) {
    nodes_.truncate(1);
    currentIndex = 1;
    counted();
    return;
  }
  const size_t last = subtreeEnd(index);
  // The 0-based range starts just after the node, so the node stays; with no subtree shown the
  // range is empty.
  nodes_.erase(index, last);
  if (currentIndex > nodes_.size()) currentIndex = static_cast<uint16_t>(nodes_.size());
  counted();
}

void DirectoryTree::removeCurrent(const ListGeometry& geometry) {
  if (currentIndex <= 1 || currentIndex > nodes_.size()) return;  // the root stays
  // A removed directory takes its shown subdirectories with it; they are gone from disk too.
  nodes_.erase(currentIndex - 1, subtreeEnd(currentIndex));
  // The line above is the parent or the last shown node under the preceding sibling. At the first
  // list row only the index moves.
  --currentIndex;
  if (cursorRow > geometry.listFirstRow) --cursorRow;
  counted();
}

std::string DirectoryTree::lineText(size_t index) const {
  const TreeNode& n = node(index);
  std::string text;
  if (index == 1) {
    text = n.nameText();
  } else {
    const int level = n.level();
    text.assign(static_cast<size_t>(std::max(0, level - 1)), ' ');
    text.push_back(depthCharacter(level));
    text.push_back(n.marker);
    text.append(n.name, sizeof n.name);
  }
  // Pads and cuts: at depth 6, five spaces, two marks and a 12-character name make 19, so the last
  // letter goes.
  text.resize(kLineWidth, ' ');
  return text;
}

}  // namespace files
