// The trees in the settings file: the tree block after the settings block, then the saved
// home tree's block when one is kept.
#include "shell/files/tree_settings.h"

#include <algorithm>
#include <cctype>

#include "shell/files/tree_block.h"

namespace files {

namespace {

// The saved tree's copy of the Directory Tree window record: geometry and bar.
constexpr size_t kRecordCursorRow = 10;
// A word at an odd offset, as are the capacity and the current index, so the record is written
// byte by byte and not through a struct.
constexpr size_t kRecordItemCount = 11;
constexpr size_t kRecordCapacity = 13;
constexpr size_t kRecordCurrentIndex = 15;
constexpr size_t kRecordScrollRedraw = 17;

// Low byte first, whatever the host's byte order: 2048 is stored as 00 08. Both at and at + 1 must
// lie inside the span.
void putWord(std::span<uint8_t> bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

uint16_t getWord(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Fills bytes 0 to 17 of the record. Only the bar's row, the node count and the current index come
// from the saved tree; the rest is fixed. The width of 18 agrees with columns 29 to 46, both
// included.
void storeWindowRecord(std::span<uint8_t> record, const SavedTree& saved) {
  constexpr uint16_t kTreeWindow[] = {5, 29, 20, 46};  // top, left, bottom, right
  for (size_t i = 0; i < 4; ++i) putWord(record, 2 * i, kTreeWindow[i]);
  record[8] = 3;   // window number
  record[9] = 18;  // width
  record[kRecordCursorRow] = saved.cursorRow;
  putWord(record, kRecordItemCount, static_cast<uint16_t>(saved.nodes.size()));
  putWord(record, kRecordCapacity, 2048);
  putWord(record, kRecordCurrentIndex, saved.currentIndex);
  record[kRecordScrollRedraw] = 1;
}

// Gives an upper-case letter, or C when the path does not begin with a letter and a colon. The
// casts matter because isalpha and toupper are undefined for negative char values.
char driveOf(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  return 'C';
}

}  // namespace

StoredTrees storeTrees(settings::SettingsBlock& block, const DirectoryTree& tree, const SavedTree& saved) {
  StoredTrees out;
  out.tree = treeBlockImage(tree.nodes());
  // An image takes 2 bytes plus 16 for each node, so the window's capacity of 2048 nodes gives
  // 32770 bytes, which fits the 16-bit field.
  block.setTreeBlockSize(static_cast<uint16_t>(out.tree.size()));
  block.setSecondTreePresent(saved.saved);
  // Without a saved tree only the flag changes; the second tree's size, path and record keep what
  // the block held before.
  if (saved.saved) {
    out.second = treeBlockImage(saved.nodes);
    block.setSecondTreeSize(static_cast<uint16_t>(out.second.size()));
    block.setSecondTreePath(saved.path);
    storeWindowRecord(block.secondTreeWindowRecord(), saved);
  }
  return out;
}

void loadTrees(const settings::SettingsBlock& block, std::span<const uint8_t> treeBlock,
               std::span<const uint8_t> secondBlock, DirectoryTree& tree, SavedTree& saved) {
  tree.setNodes(readTreeBlock(treeBlock, driveOf(block.currentPath())));
  // Cleared before the flag is tested, so that a home tree from before the load does not survive a
  // file without one.
  saved = SavedTree{};
  if (!block.secondTreePresent()) return;
  saved.saved = true;
  saved.path = block.secondTreePath();
  saved.nodes = readTreeBlock(secondBlock, driveOf(saved.path));
  std::span<const uint8_t> record = block.bytes(settings::field::kSecondTreeWindowRecord);
  saved.cursorRow = record[kRecordCursorRow];
  saved.currentIndex = getWord(record, kRecordCurrentIndex);
  // The index counts from 1, and the tree may have come back shorter than it was stored. An index
  // of 5 with 3 nodes left falls back to the root.
  if (saved.currentIndex < 1 || saved.currentIndex > saved.nodes.size()) saved.currentIndex = 1;
}

}  // namespace files
