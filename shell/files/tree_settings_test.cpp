// Tests of the trees in the settings file: byte-exact round trip, short and damaged blocks.
#include "shell/files/tree_settings.h"

#include <gtest/gtest.h>

#include "shell/files/tree_block.h"

namespace files {
namespace {

// The tests store trees with storeTrees, load them again with loadTrees and feed damaged images to
// readTreeBlock. sampleTree supplies five nodes by inserting children under a node number counted
// from 1. Children are put in name order, so after the first insertion the nodes are the root,
// DOS, UTIL and WORK.OLD. That makes UTIL number 3, and BIN below it becomes number 4, where the
// bar is set.
DirectoryTree sampleTree(char drive) {
  DirectoryTree tree;
  tree.resetToRoot(drive, ListGeometry{});
  tree.insertChildren(1, {"UTIL", "DOS", "WORK.OLD"}, ListGeometry{});
  tree.insertChildren(3, {"BIN"}, ListGeometry{});  // below UTIL
  tree.node(2).marker = '-';
  tree.currentIndex = 4;
  tree.cursorRow = 8;
  return tree;
}

TEST(TreeSettingsTest, TreesSurviveAStoreAndLoadByteForByte) {
  settings::SettingsBlock block = settings::initialSettings();
  block.setCurrentPath("D:\\UTIL\\BIN");
  DirectoryTree tree = sampleTree('D');
  SavedTree home;
  saveHomeTree(sampleTree('C'), "C:\\UTIL", home);
  // One node fewer than the main tree, so that mixing up the two blocks or their sizes would show.
  home.nodes.pop_back();
  home.currentIndex = 2;
  home.cursorRow = 6;

  StoredTrees stored = storeTrees(block, tree, home);
  EXPECT_EQ(block.treeBlockSize(), 2 + 16 * 5);
  EXPECT_TRUE(block.secondTreePresent());
  EXPECT_EQ(block.secondTreeSize(), 2 + 16 * 4);
  ASSERT_EQ(stored.tree.size(), 2u + 16 * 5);
  ASSERT_EQ(stored.second.size(), 2u + 16 * 4);
  EXPECT_EQ(stored.tree[0], 5);
  // Skips the 2-byte count and the root's 16 bytes to reach the second node: depth '1', marker '-'
  // and the name padded to 14 characters.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&stored.tree[2 + 16]), 16), "1-DOS           ");

  DirectoryTree loaded;
  SavedTree loadedHome;
  loadTrees(block, stored.tree, stored.second, loaded, loadedHome);
  EXPECT_EQ(loaded.nodes(), tree.nodes());
  ASSERT_TRUE(loadedHome.saved);
  EXPECT_EQ(loadedHome.nodes, home.nodes);
  EXPECT_EQ(loadedHome.path, "C:\\UTIL");
  EXPECT_EQ(loadedHome.currentIndex, 2);
  EXPECT_EQ(loadedHome.cursorRow, 6);

  // Storing the loaded trees again also compares the window record and the other block fields byte
  // for byte.
  settings::SettingsBlock again = block;
  StoredTrees restored = storeTrees(again, loaded, loadedHome);
  EXPECT_EQ(restored.tree, stored.tree);
  EXPECT_EQ(restored.second, stored.second);
  EXPECT_EQ(again.image(), block.image());
}

TEST(TreeSettingsTest, InstallersShortTreeReadsAsBlanksOnTheCurrentDrive) {
  settings::SettingsBlock block = settings::initialSettings();
  block.setCurrentPath("E:\\");
  const auto initial = settings::initialTreeBlock();
  DirectoryTree tree;
  SavedTree home;
  loadTrees(block, initial, {}, tree, home);
  ASSERT_EQ(tree.count(), 1u);
  EXPECT_FALSE(home.saved);
  EXPECT_EQ(tree.lineText(1), "E:\\               ");
  const auto* bytes = reinterpret_cast<const uint8_t*>(&tree.node(1));
  // The last two bytes of the name field, which the shown line alone would not prove to be blanks.
  EXPECT_EQ(bytes[14], ' ');
  EXPECT_EQ(bytes[15], ' ');
}

TEST(TreeSettingsTest, CountDecidesAndABrokenPreorderIsCutOff) {
  // The depths run 0, 1, 2, 4, 1. The step from 2 to 4 skips a level, so reading stops there, and
  // C is lost too although its own depth would be valid.
  std::vector<TreeNode> nodes = {makeRootNode('C'), makeNode(1, "A"), makeNode(2, "B"),
                                 makeNode(4, "BAD"), makeNode(1, "C")};
  std::vector<uint8_t> image = treeBlockImage(nodes);
  EXPECT_EQ(readTreeBlock(image, 'C').size(), 3u);  // depth 4 under depth 2

  image = treeBlockImage({makeRootNode('C'), makeNode(1, "A"), makeNode(1, "B")});
  // Byte 0 is the low byte of the stored count.
  image[0] = 2;  // a count below the stored nodes: only two
  EXPECT_EQ(readTreeBlock(image, 'C').size(), 2u);
  image[0] = 9;  // a count above them: the missing nodes are blanks, which end the tree
  EXPECT_EQ(readTreeBlock(image, 'C').size(), 3u);
  // Even an empty block gives a tree with its root.
  EXPECT_EQ(readTreeBlock({}, 'D').size(), 1u);
}

}  // namespace
}  // namespace files
