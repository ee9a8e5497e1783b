// Tests of the directory tree: insertion order, collapse, subtree expansion, paths, lines.
#include "shell/files/directory_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/text/trim.h"
#include "shell/files/current_path.h"
#include "shell/files/test_sink.h"
#include "shell/files/tree_commands.h"

namespace files {
namespace {

// Directories by path; the reader hands children back in reverse name order so that the
// tree has to sort them itself.
struct FakeDisk {
  // A path that is missing here makes the read fail; a path with an empty list reads well and has
  // no subdirectories.
  std::map<std::string, std::vector<std::string>> dirs;
  // Paths in the order they were asked for, failed reads included, so that a test can also prove
  // that a directory was not read.
  std::vector<std::string> reads;
  // The returned function holds a pointer to this disk, so the disk has to stay in place for as
  // long as a context uses the reader.
  SubdirectoryReader reader() {
    return [this](std::string_view dir, std::vector<std::string>& names, MessageSink&) {
      reads.emplace_back(dir);
      auto it = dirs.find(std::string(dir));
      if (it == dirs.end()) return false;
      names = it->second;
      std::sort(names.rbegin(), names.rend());
      return true;
    };
  }
};

// Drops only the padding on the right; the leading spaces stay, because they are the indentation
// under test.
std::vector<std::string> lines(const DirectoryTree& tree) {
  std::vector<std::string> out;
  for (size_t i = 1; i <= tree.count(); ++i) {
    out.push_back(text::trimRight(tree.lineText(i)));
  }
  return out;
}

struct TreeTest : ::testing::Test {
  FakeDisk disk;
  TestSink sink;
  DirectoryTree tree;
  // Declared last because it is built from the disk, the sink and the tree. It works on the
  // fixture's tree itself, so tests read the results straight from there.
  TreeContext context{tree, ListGeometry{}, 'C', sink, disk.reader()};

  void SetUp() override {
    disk.dirs["C:\\"] = {"WORK", "DOS", "GAMES"};
    disk.dirs["C:\\DOS"] = {"UTIL", "BIN"};
    disk.dirs["C:\\DOS\\BIN"] = {};
    disk.dirs["C:\\DOS\\UTIL"] = {"OLD"};
    disk.dirs["C:\\DOS\\UTIL\\OLD"] = {};
    disk.dirs["C:\\GAMES"] = {"CHESS"};
    disk.dirs["C:\\GAMES\\CHESS"] = {};
    disk.dirs["C:\\WORK"] = {};
    tree.resetToRoot('C', context.geometry);
    // Leaves each test of this fixture with the root at 1, DOS at 2, GAMES at 3 and WORK at 4, the
    // indexes used below. A fatal failure here keeps the test body from running.
    ASSERT_TRUE(toggleExpansion(context, 1));
  }
};

TEST_F(TreeTest, ChildrenGoRightBelowTheirNodeInNameOrder) {
  EXPECT_EQ(lines(tree), (std::vector<std::string>{"C:\\", "1.DOS", "1.GAMES", "1.WORK"}));
  ASSERT_TRUE(toggleExpansion(context, 2));  // DOS, in front of GAMES and WORK
  EXPECT_EQ(lines(tree), (std::vector<std::string>{"C:\\", "1.DOS", " 2.BIN", " 2.UTIL",
                                                   "1.GAMES", "1.WORK"}));
  // DOS's two children have pushed GAMES from 3 to 5, so this insertion has nodes both before and
  // behind it.
  ASSERT_TRUE(toggleExpansion(context, 5));  // GAMES, between DOS's subtree and WORK
  EXPECT_EQ(lines(tree), (std::vector<std::string>{"C:\\", "1.DOS", " 2.BIN", " 2.UTIL",
                                                   "1.GAMES", " 2.CHESS", "1.WORK"}));
  // Seven nodes of 16 bytes behind the 2-byte count word: 114.
  EXPECT_EQ(tree.endOffset(), 2u + 16u * 7u);
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(TreeTest, CollapseRemovesTheShownSubtreeAndTheRootKeepsOnlyItself) {
  toggleExpansion(context, 2);
  toggleExpansion(context, 4);  // DOS\UTIL
  ASSERT_EQ(tree.count(), 7u);
  // BIN is 3, UTIL 4 and OLD 5; GAMES at 6 is back at depth 1 and ends the subtree.
  EXPECT_EQ(tree.subtreeEnd(2), 5u);
  toggleExpansion(context, 2);  // collapse DOS with its two levels
  EXPECT_EQ(lines(tree), (std::vector<std::string>{"C:\\", "1.DOS", "1.GAMES", "1.WORK"}));
  toggleExpansion(context, 1);
  EXPECT_EQ(lines(tree), (std::vector<std::string>{"C:\\"}));
}

TEST_F(TreeTest, ExpandingWithoutSubdirectoriesTurnsPlusIntoMinus) {
  tree.node(4).marker = '+';  // WORK, once seen with subdirectories
  // Success although nothing is inserted: an empty directory is not a failed read, and only the
  // marker changes.
  ASSERT_TRUE(toggleExpansion(context, 4));
  EXPECT_EQ(tree.count(), 4u);
  EXPECT_EQ(tree.node(4).marker, '-');
}

TEST_F(TreeTest, UnreadableDirectoryWarnsAndLeavesTheTree) {
  // The node stays in the tree while its directory is gone from the disk, so the reader returns
  // false.
  disk.dirs.erase("C:\\GAMES");
  EXPECT_FALSE(toggleExpansion(context, 3));
  EXPECT_EQ(tree.count(), 4u);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0], "Warning! Attempt to access the following path failed: C:\\GAMES");
}

TEST_F(TreeTest, ExpandSubtreeReadsAPartlyShownSubtreeAfreshAndReturnsTheBar) {
  toggleExpansion(context, 2);  // DOS: BIN, UTIL (UTIL not expanded)
  // NEW can appear in the result only if DOS is read again, since the two children already shown
  // came from the old list.
  disk.dirs["C:\\DOS"] = {"UTIL", "BIN", "NEW"};  // changed on disk since
  disk.dirs["C:\\DOS\\NEW"] = {"DEEP"};
  disk.dirs["C:\\DOS\\NEW\\DEEP"] = {};
  tree.currentIndex = 2;
  expandSubtree(context);
  EXPECT_EQ(lines(tree), (std::vector<std::string>{"C:\\", "1.DOS", " 2.BIN", " 2.NEW",
                                                   "  3.DEEP", " 2.UTIL", "  3.OLD", "1.GAMES",
                                                   "1.WORK"}));
  EXPECT_EQ(tree.currentIndex, 2);
  // One busy notice spans the whole walk, however many directories it reads.
  EXPECT_EQ(sink.busyShown, 1);
  EXPECT_EQ(sink.busyHidden, 1);
  // GAMES, outside the subtree, was never read.
  EXPECT_EQ(std::count(disk.reads.begin(), disk.reads.end(), "C:\\GAMES"), 0);
}

TEST_F(TreeTest, ExpandSubtreeOfTheLastNodeAndOfTheRoot) {
  tree.currentIndex = 3;  // GAMES, then WORK is last
  // CHESS goes in at 4 and moves WORK to 5, the last node.
  toggleExpansion(context, 3);
  tree.currentIndex = 5;  // WORK: last node, nothing below
  expandSubtree(context);
  EXPECT_EQ(tree.count(), 5u);
  tree.currentIndex = 1;
  expandSubtree(context);
  EXPECT_EQ(lines(tree), (std::vector<std::string>{"C:\\", "1.DOS", " 2.BIN", " 2.UTIL",
                                                   "  3.OLD", "1.GAMES", " 2.CHESS", "1.WORK"}));
  EXPECT_EQ(tree.currentIndex, 1);
}

TEST_F(TreeTest, InsertionMovesTheBarUpSoThatTheChildrenShow) {
  tree.cursorRow = 18;  // position 13 of 16: three new rows would not fit above row 19
  tree.currentIndex = 1;
  // Collapsing the root sets the index but leaves the row alone, so row 18 is still there when the
  // children come back: 13 + 3 exceeds 14, and the bar goes up by 3.
  tree.collapse(1);
  toggleExpansion(context, 1);
  EXPECT_EQ(tree.cursorRow, 15);
  // Position 1 plus three children is 4, well within the page, so the row must not change.
  tree.cursorRow = 6;
  tree.collapse(1);
  toggleExpansion(context, 1);
  EXPECT_EQ(tree.cursorRow, 6);
}

// A tree shown in a window keeps its bar and item count in the window's record; a copy of
// it (the copy destination's saved tree) has a bar of its own.
TEST_F(TreeTest, ShownTreeKeepsItsBarInTheWindowRecord) {
  // The index starts out of range on purpose: a new tree has one node, and the constructor has to
  // pull the record's index back to it.
  uint16_t index = 9, items = 0;
  uint8_t row = 9;
  DirectoryTree shown(index, row, items);
  EXPECT_EQ(index, 1);  // no ninth node in a new tree
  EXPECT_EQ(items, 1);
  // Assignment writes through the references, so the nodes are copied while the bar and the count
  // stay in these three variables.
  shown = tree;
  EXPECT_EQ(items, tree.count());
  TreeContext shownContext{shown, ListGeometry{}, 'C', sink, disk.reader()};
  // Writing the variable is enough to move the bar, as shown.currentIndex refers to it.
  index = 2;  // the shell moved the bar to DOS
  row = 6;
  toggleExpansion(shownContext, shown.currentIndex);
  EXPECT_EQ(items, 6);
  DirectoryTree kept = shown;
  // DOS goes with BIN and UTIL, so 6 items become 3. The copy made just before must keep all 6 and
  // its own bar.
  shown.removeCurrent(shownContext.geometry);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(items, 3);
  EXPECT_EQ(kept.count(), 6u);
  EXPECT_EQ(kept.currentIndex, 2);
  EXPECT_EQ(kept.cursorRow, 6);
  // Restoring from the copy must reach the window's variables again, not merely the tree's nodes.
  shown = kept;
  EXPECT_EQ(index, 2);
  EXPECT_EQ(items, 6);
}

TEST_F(TreeTest, RemoveAndRenameTheCurrentNode) {
  toggleExpansion(context, 2);
  tree.currentIndex = 4;  // UTIL
  // The fourth node lies on row 8 when the root is on row 5; after the removal, index and row have
  // each gone up by one.
  tree.cursorRow = 8;
  tree.removeCurrent(context.geometry);
  EXPECT_EQ(lines(tree), (std::vector<std::string>{"C:\\", "1.DOS", " 2.BIN", "1.GAMES", "1.WORK"}));
  EXPECT_EQ(tree.currentIndex, 3);
  EXPECT_EQ(tree.cursorRow, 7);
  tree.renameCurrent("LIB");
  EXPECT_EQ(tree.lineText(3), " 2.LIB            ");
  // A node whose subtree is shown goes with it.
  tree.currentIndex = 4;  // GAMES
  toggleExpansion(context, 4);
  tree.currentIndex = 4;
  tree.removeCurrent(context.geometry);
  EXPECT_EQ(lines(tree), (std::vector<std::string>{"C:\\", "1.DOS", " 2.LIB", "1.WORK"}));
}

// A chain of directories, one per level.
DirectoryTree chain(const std::vector<std::string>& names) {
  // The names become depths 1, 2, 3 and so on, so name i of the list (from 0) is node i + 2. The
  // result can be returned by value because a copied tree binds its bar to its own fields.
  DirectoryTree tree;
  tree.resetToRoot('C', ListGeometry{});
  std::vector<TreeNode> nodes = tree.nodes();
  for (size_t i = 0; i < names.size(); ++i) nodes.push_back(makeNode(static_cast<int>(i + 1), names[i]));
  tree.setNodes(nodes);
  return tree;
}

TEST(TreePathTest, SixtyFiveCharactersFitAndSixtySixDoNot) {
  TestSink sink;
  // 2 + 7 x 9 = 65 characters.
  DirectoryTree fits = chain({"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD", "EEEEEEEE",
                              "FFFFFFFF", "GGGGGGGG"});
  // Node 8 is the seventh name. The drive letter comes from the argument: the chain's root was
  // made for C.
  BuiltPath path = buildPath(fits, 8, 'D', sink);
  EXPECT_FALSE(path.tooLong);
  EXPECT_EQ(path.text, "D:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG");
  EXPECT_EQ(path.text.size(), 65u);
  EXPECT_TRUE(sink.messages.empty());

  DirectoryTree over = chain({"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD", "EEEEEEEE",
                              "FFFFFFFF", "GGGGGGG.HI"});
  path = buildPath(over, 8, 'D', sink);
  EXPECT_TRUE(path.tooLong);
  // The path stops at the last ancestor that fits and keeps the backslash after it.
  EXPECT_EQ(path.text, "D:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\");
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"Path Name is too long. Requested directory can not be shown."});
  // An ancestor's path is unaffected.
  EXPECT_EQ(buildPath(over, 3, 'D', sink).text, "D:\\AAAAAAAA\\BBBBBBBB");
  EXPECT_EQ(buildPath(over, 1, 'D', sink).text, "D:\\");
}

TEST(TreePathTest, TooLongPathIsNotExpanded) {
  FakeDisk disk;
  TestSink sink;
  DirectoryTree tree = chain({"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD", "EEEEEEEE",
                              "FFFFFFFF", "GGGGGGGG", "H"});
  // The cut path is given a directory on purpose: if expansion went on with it, the read would
  // succeed and put X under the wrong node. The empty list of reads shows that it never got that
  // far.
  disk.dirs["D:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\"] = {"X"};
  TreeContext context{tree, ListGeometry{}, 'D', sink, disk.reader()};
  EXPECT_FALSE(toggleExpansion(context, 9));
  EXPECT_EQ(tree.count(), 9u);
  EXPECT_TRUE(disk.reads.empty());
}

TEST(TreeLineTest, DepthCharactersAndIndentation) {
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.push_back("D" + std::to_string(i));
  DirectoryTree tree = chain(names);
  struct Case { size_t index; std::string text; };
  // Node index is depth + 1, so the cases cover the root, the last digit at depth 9 and the change
  // to letters at depth 10.
  const Case cases[] = {
      {1, "C:\\               "},
      {2, "1.D1              "},
      {10, "        9.D9      "},
      {11, "         A.D10    "},
      {12, "          B.D11   "},
      {13, "           C.D12  "},
  };
  for (const Case& c : cases) EXPECT_EQ(tree.lineText(c.index), c.text) << c.index;
  EXPECT_EQ(tree.node(11).depth, ':');  // stored as '0' + depth
}

TEST(TreeLineTest, LongNameIsCutAtEighteenColumns) {
  DirectoryTree tree = chain({"A", "B", "C", "D", "E", "LONGNAME.EXT"});
  // Five spaces, "6." and eleven letters fill the 18 columns; the final T is lost.
  EXPECT_EQ(tree.lineText(7), "     6.LONGNAME.EX");
}

TEST(TreeLimitTest, TheTreeStopsAtWhatTheSettingsFileCanHold) {
  const std::string kFull = "The directory tree is full. No more directories can be shown.";
  struct Case { size_t children; size_t count; bool refused; };
  // The limit is 65,533 / 16 = 4,095 nodes. With the root, 4,094 children just fit; one more is
  // refused as a whole, which leaves the root alone.
  const Case cases[] = {{kMaxTreeNodes - 1, kMaxTreeNodes, false}, {kMaxTreeNodes, 1, true}};
  for (const Case& c : cases) {
    FakeDisk disk;
    for (size_t i = 0; i < c.children; ++i) disk.dirs["C:\\"].push_back("D" + std::to_string(i));
    TestSink sink;
    DirectoryTree tree;
    tree.resetToRoot('C', ListGeometry{});
    TreeContext context{tree, ListGeometry{}, 'C', sink, disk.reader()};
    EXPECT_EQ(toggleExpansion(context, 1), !c.refused);
    EXPECT_EQ(tree.count(), c.count);
    EXPECT_EQ(sink.messages, c.refused ? std::vector<std::string>{kFull} : std::vector<std::string>{});
  }
}

TEST(TreeLimitTest, ExpandSubtreeEndsWithOneMessageWhenTheTreeFills) {
  FakeDisk disk;
  // Each of 100 directories holds 50 more: 5,100 in all, beyond the limit.
  for (int i = 0; i < 100; ++i) {
    const std::string name = "D" + std::to_string(i);
    disk.dirs["C:\\"].push_back(name);
    for (int j = 0; j < 50; ++j) {
      disk.dirs["C:\\" + name].push_back("E" + std::to_string(j));
      // Without an entry of its own, each of these would fail to read and add a warning to the one
      // message expected.
      disk.dirs["C:\\" + name + "\\E" + std::to_string(j)] = {};
    }
  }
  TestSink sink;
  DirectoryTree tree;
  tree.resetToRoot('C', ListGeometry{});
  TreeContext context{tree, ListGeometry{}, 'C', sink, disk.reader()};
  expandSubtree(context);
  EXPECT_LE(tree.count(), kMaxTreeNodes);
  // The root and its children make 101 nodes, and each further set adds 50 or nothing. 79 sets
  // give 4,051; an 80th would give 4,101, over 4,095.
  EXPECT_GT(tree.count(), kMaxTreeNodes - 50);
  EXPECT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(tree.currentIndex, 1);
}

TEST(TreeWalkTest, ExpandSubtreeShowsAMessageOnceAndEscEndsTheWalk) {
  const std::string kTooLong = "Path Name is too long. Requested directory can not be shown.";
  FakeDisk disk;
  // 2 + 7 x 9 = 65 characters down to G; H and I below it do not fit.
  std::string path = "D:\\";
  disk.dirs[path] = {"AAAAAAAA", "ZZ"};
  const std::string chain[] = {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD", "EEEEEEEE", "FFFFFFFF", "GGGGGGGG"};
  for (size_t i = 0; i < std::size(chain); ++i) {
    // The root path already ends in a backslash, so the first name gets none in front.
    path += (i ? "\\" : "") + chain[i];
    disk.dirs[path] = {i + 1 < std::size(chain) ? chain[i + 1] : "H"};
  }
  // Replaces the single H stored by the loop's last round. Two siblings whose paths are too long
  // show that the message is not repeated for the second.
  disk.dirs[path] = {"H", "I"};
  // ZZ sorts behind the long chain, so LAST is shown only if the walk goes on after the message.
  disk.dirs["D:\\ZZ"] = {"LAST"};
  disk.dirs["D:\\ZZ\\LAST"] = {};
  for (bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc" : "Continue");
    TestSink sink;
    sink.escAtMessages = esc;
    DirectoryTree tree;
    tree.resetToRoot('D', ListGeometry{});
    TreeContext context{tree, ListGeometry{}, 'D', sink, disk.reader()};
    expandSubtree(context);
    EXPECT_EQ(sink.messages, std::vector<std::string>{kTooLong});
    const std::vector<std::string> shown = lines(tree);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), " 2.LAST"), esc ? 0 : 1);
    // The bar is back on the root whether the walk ran to its end or was broken off.
    EXPECT_EQ(tree.currentIndex, 1);
  }
}

}  // namespace
}  // namespace files
