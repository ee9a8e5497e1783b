// Tests on real host folders mounted as drives: what the scans list and the limits.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/test_folder.h"
#include "platform/text/trim.h"
#include "shell/files/current_path.h"
#include "shell/files/directory_scan.h"
#include "shell/files/file_list.h"
#include "shell/files/home_tree.h"
#include "shell/files/test_sink.h"
#include "shell/files/tree_commands.h"

namespace files {
namespace {

// Host folders are filled with files and directories, mounted as DOS drives and read back through
// the file list, the directory tree and the path functions. The shared fixture supplies a mounted
// folder, a sink that collects messages and the list geometry. Its helper enters a directory
// before it reads, since a list reads the directory DOS is currently in. The tree tests put a tree
// and the real DOS reader and identifier into a context, expand nodes and compare the resulting
// lines. Node and line numbers count from 1, and node 1 is the drive's root.
const std::string kTooMany = "Only the first 1800 files found in this directory can be shown. Sorry!";

std::vector<std::string> names(const FileList& list) {
  std::vector<std::string> out;
  for (const FileEntry& e : list.entries) out.push_back(e.fileName());
  return out;
}

// A new folder answers as drive C without a mount call. Tests that need a second drive mount
// again, with letter=path pairs separated by semicolons.
struct DiskTest : ::testing::Test {
  dos::TestFolder folder;
  TestSink sink;
  ListGeometry geometry;

  // Uses EXPECT_TRUE because the ASSERT forms return without a value and do not compile in a
  // function that returns a list. If the entry fails, the read therefore still runs, in whatever
  // directory was current.
  FileList readList(const std::string& dosDir, const std::string& mask = "*.*") {
    EXPECT_TRUE(enterPath(dosDir, sink));
    FileList list;
    list.setMask(mask);
    list.read(sink, geometry);
    return list;
  }
};

TEST_F(DiskTest, ListingShowsFilesAndDirectoriesButNoDotNames) {
  folder.file("SUB/readme.txt", "hello");
  folder.file("SUB/Makefile", "abc");
  folder.dir("SUB/inner");
  folder.file("SUB/.hidden", "x");
  FileList list = readList("C:\\SUB");
  EXPECT_EQ(names(list), (std::vector<std::string>{"INNER", "MAKEFILE", "README.TXT"}));
  // 5 bytes of "hello" plus 3 of "abc". The directory adds nothing, and the byte in .hidden is
  // left out together with its name.
  EXPECT_EQ(list.listingTotal, 8u);
  EXPECT_EQ(list.subdirectoryFound, '+');
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(DiskTest, ListingShowsWhatTheDosServicesShow) {
  folder.file("a long name.text", "12345");
  folder.file("SECRET.SYS", "x");
  folder.file("LOCKED.TXT", "xy");
  // The given attributes replace the old ones: SECRET.SYS loses its archive mark and shows "--hs",
  // while the untouched first file shows "a---".
  ASSERT_EQ(dos::setAttributes("C:\\SECRET.SYS", dos::kHidden | dos::kSystem), dos::Error::None);
  ASSERT_EQ(dos::setAttributes("C:\\LOCKED.TXT", dos::kReadOnly | dos::kArchive), dos::Error::None);
  FileList list = readList("C:\\");
  list.toggleDisplayMode();
  std::vector<std::string> shown;
  // The first 28 characters reach from the leading flag through name, extension and size to the
  // attribute letters; the rest of the line is not compared.
  for (size_t i = 1; i <= list.count(); ++i) shown.push_back(list.lineText(i).substr(0, 28));
  // A host name that does not fit 8.3 gets a shortened one with "~", and "text" is cut to "TEX".
  // The leading "!" stands on the hidden system file, not on the read-only one.
  EXPECT_EQ(shown, (std::vector<std::string>{" ALO~IEQM TEX        5  a---", " LOCKED   TXT        2  ar--",
                                             "!SECRET   SYS        1  --hs"}));
}

TEST_F(DiskTest, MaskOfNamesWithoutExtensionListsOnlyThose) {
  folder.file("A.TXT");
  folder.file("NOEXT");
  folder.dir("DIRX");
  folder.dir("DIR.EXT");
  FileList list = readList("C:\\");
  list.currentIndex = 4;  // NOEXT
  // The name is taken from the selected line and checked before the mask is built, so a different
  // listing order fails here and not in the final comparison.
  list.takeCurrentFileName();
  ASSERT_EQ(list.currentFileName(), "NOEXT");
  list.maskOnType();
  list.read(sink, geometry);
  // Directories go through the mask too: DIRX stays because it has no extension, while DIR.EXT
  // drops out along with A.TXT.
  EXPECT_EQ(names(list), (std::vector<std::string>{"DIRX", "NOEXT"}));
}

TEST_F(DiskTest, EighteenHundredEntriesAndOneMore) {
  struct Case { int files; size_t listed; bool message; };
  const Case cases[] = {{1800, 1800, false}, {1801, 1800, true}, {5000, 1800, true}};
  // Carried across the cases, so the folder grows instead of being refilled: the second case adds
  // just F1800, the third another 3199 files. The cases must stay in ascending order.
  int made = 0;
  for (const Case& c : cases) {
    for (; made < c.files; ++made) folder.file("BIG/F" + std::to_string(made), "");
    sink.messages.clear();
    FileList list = readList("C:\\BIG");
    EXPECT_EQ(list.count(), c.listed) << c.files;
    // The whole message list is compared, so 3200 files over the limit must still give one
    // message, not one for each file left out.
    EXPECT_EQ(sink.messages, c.message ? std::vector<std::string>{kTooMany} : std::vector<std::string>{})
        << c.files;
  }
}

TEST_F(DiskTest, TreeLimitCountsSubdirectoriesOnly) {
  for (int i = 0; i < 2000; ++i) folder.file("FILES/F" + std::to_string(i), "");
  for (int i = 0; i < 3; ++i) folder.dir("FILES/D" + std::to_string(i));
  for (int i = 0; i < 1801; ++i) folder.dir("DIRS/D" + std::to_string(i));
  struct Case { std::string dir; size_t children; bool message; };
  const Case cases[] = {{"C:\\FILES", 3, false}, {"C:\\DIRS", 1800, true}};
  for (const Case& c : cases) {
    sink.messages.clear();
    // Inside this loop the local vector hides the names() helper.
    std::vector<std::string> names;
    // Reaching the limit is no failure: the reader returns true for DIRS as well, with the first
    // 1800 names and the message. In FILES the 2000 plain files do not use up the limit, so its 3
    // directories come back without a message.
    ASSERT_TRUE(dosSubdirectoryReader()(c.dir, names, sink)) << c.dir;
    EXPECT_EQ(names.size(), c.children) << c.dir;
    EXPECT_EQ(sink.messages, c.message ? std::vector<std::string>{kTooMany} : std::vector<std::string>{}) << c.dir;
  }
}

TEST_F(DiskTest, TreeReadsSubdirectoriesOnlyAndWholeSubtrees) {
  folder.dir("ZETA/DEEP/DEEPER");
  folder.dir("ALPHA");
  folder.dir("mid");
  folder.dir(".git");
  folder.file("FILE.TXT");
  DirectoryTree tree;
  tree.resetToRoot('C', geometry);
  TreeContext context{tree, geometry, 'C', sink, dosSubdirectoryReader(), dosDirectoryIdentifier()};
  ASSERT_TRUE(toggleExpansion(context, 1));
  std::vector<std::string> shown;
  for (size_t i = 1; i <= tree.count(); ++i) shown.push_back(tree.lineText(i));
  // The digit before a name is its depth, and lines are padded to 18 characters. The plain file
  // and .git are absent, and ZETA's children do not show because one toggle opens one level.
  EXPECT_EQ(shown, (std::vector<std::string>{"C:\\               ", "1.ALPHA           ",
                                             "1.MID             ", "1.ZETA            "}));
  tree.currentIndex = 4;
  // Works on the tree's current node, here ZETA, and opens all levels below it: DEEP becomes node
  // 5 and DEEPER node 6.
  expandSubtree(context);
  ASSERT_EQ(tree.count(), 6u);
  EXPECT_EQ(tree.lineText(6), "  3.DEEPER        ");
  EXPECT_EQ(tree.currentIndex, 4);
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(DiskTest, ALinkBackUpThePathIsShownButNotEntered) {
  folder.dir("A/B");
  folder.dir("OTHER");
  std::filesystem::create_directory_symlink(folder.root(), folder.path("A/B/loop"));
  // A link beside the path, to a directory off it, is walked as the directory it leads to.
  std::filesystem::create_directory_symlink(folder.path("A"), folder.path("OTHER/toa"));
  DirectoryTree tree;
  tree.resetToRoot('C', geometry);
  TreeContext context{tree, geometry, 'C', sink, dosSubdirectoryReader(), dosDirectoryIdentifier()};
  // LOOP leads to the root, which is already on its own path, so it is listed and not opened. TOA
  // leads to A, which is not on the path through OTHER, so B and LOOP appear again, one level
  // deeper than under A.
  const std::vector<std::string> whole{"C:\\", "1.A", " 2.B", "  3.LOOP", "1.OTHER", " 2.TOA", "  3.B", "   4.LOOP"};
  struct Case { uint16_t start; std::vector<std::string> shown; };
  // From the root, and from A, whose path holds the root the link leads back to.
  const Case cases[] = {{1, whole}, {2, {"C:\\", "1.A", " 2.B", "  3.LOOP", "1.OTHER"}}};
  for (const Case& c : cases) {
    // Starts each case from a closed tree; otherwise the second would inherit the nodes opened by
    // the first, and OTHER would not stay closed.
    tree.resetToRoot('C', geometry);
    toggleExpansion(context, 1);
    tree.currentIndex = c.start;
    expandSubtree(context);
    std::vector<std::string> shown;
    for (size_t i = 1; i <= tree.count(); ++i) shown.push_back(text::trimRight(tree.lineText(i)));
    EXPECT_EQ(shown, c.shown) << c.start;
    EXPECT_EQ(tree.currentIndex, c.start);
  }
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(DiskTest, VanishedDirectoryWarnsAndTheTreeGoesOn) {
  folder.dir("GONE/CHILD");
  DirectoryTree tree;
  tree.resetToRoot('C', geometry);
  TreeContext context{tree, geometry, 'C', sink, dosSubdirectoryReader(), dosDirectoryIdentifier()};
  toggleExpansion(context, 1);
  // DOS is placed inside the directory before it is removed, so the later calls meet a current
  // directory that no longer exists.
  ASSERT_TRUE(enterPath("C:\\GONE", sink));
  std::filesystem::remove_all(folder.path("GONE"));

  EXPECT_FALSE(toggleExpansion(context, 2));
  // The failed toggle leaves the GONE line in the tree: the root and GONE make 2.
  EXPECT_EQ(tree.count(), 2u);
  EXPECT_FALSE(enterPath("C:\\GONE", sink));
  const std::string warning = "Warning! Attempt to access the following path failed: C:\\GONE";
  // One warning comes from the toggle and one from enterPath, with the same text.
  EXPECT_EQ(sink.messages, (std::vector<std::string>{warning, warning}));
  // The file window reads whatever directory DOS is left in.
  FileList list;
  list.read(sink, geometry);
  EXPECT_EQ(names(list), std::vector<std::string>{});
}

TEST_F(DiskTest, EnterPathSelectsTheDriveAndIgnoresTrailingBlanks) {
  dos::TestFolder other;
  folder.dir("HERE");
  std::filesystem::create_directories(other.path("THERE"));
  // The mount replaces the drive list, so C is named again beside E. D is left out, which shows
  // that letters need not be consecutive.
  folder.mount("C=" + folder.root() + ";E=" + other.root());
  ASSERT_TRUE(enterPath("E:\\THERE   ", sink));
  // Drives count from 0 for A, so E is 4.
  EXPECT_EQ(dos::currentDrive(), 4);
  std::string dir;
  // Drive -1 asks for the current drive; the answer has neither drive letter nor leading
  // backslash.
  dos::currentDirectory(-1, dir);
  EXPECT_EQ(dir, "THERE");
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(DiskTest, LeavingTheHomeDriveAndComingBackShowsTheHomeTreeAsLeft) {
  dos::TestFolder other;
  folder.dir("HOME/SUB");
  folder.dir("WORK");
  std::filesystem::create_directories(other.path("DATA"));
  folder.mount("C=" + folder.root() + ";D=" + other.root());

  DirectoryTree tree;
  std::string path;
  TreeContext context{tree, geometry, 'C', sink, dosSubdirectoryReader(), dosDirectoryIdentifier()};
  resetToDriveRoot(context, 'C', path);
  tree.currentIndex = 2;  // HOME
  tree.cursorRow = 6;
  toggleExpansion(context, 2);
  path = buildPath(tree, 2, 'C', sink).text;
  const std::vector<TreeNode> homeNodes = tree.nodes();

  SavedTree saved;
  // Has to come before the reset, which overwrites both the tree and the path.
  saveHomeTree(tree, path, saved);
  resetToDriveRoot(context, 'D', path);
  EXPECT_EQ(path, "D:\\");
  ASSERT_EQ(tree.count(), 2u);
  EXPECT_EQ(tree.lineText(2), "1.DATA            ");
  EXPECT_EQ(dos::currentDrive(), 3);

  ASSERT_TRUE(restoreHomeTree(saved, tree, path));
  EXPECT_EQ(tree.nodes(), homeNodes);
  EXPECT_EQ(tree.currentIndex, 2);
  EXPECT_EQ(tree.cursorRow, 6);
  EXPECT_EQ(path, "C:\\HOME");
  // The saved tree stays for the next return.
  EXPECT_TRUE(saved.saved);
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(DiskTest, MarkerFollowsWhatTheFileWindowFoundWithTheFullMask) {
  folder.dir("A/INNER");
  folder.dir("B");
  DirectoryTree tree;
  std::string path;
  TreeContext context{tree, geometry, 'C', sink, dosSubdirectoryReader(), dosDirectoryIdentifier()};
  resetToDriveRoot(context, 'C', path);
  struct Case { uint16_t node; std::string mask; char marker; };
  const Case cases[] = {{2, "*.*", '+'}, {3, "*.*   ", '-'}, {2, "*.TXT", '+'}, {1, "*.*", '.'}};
  // Preset so that the first case proves a change to '+'.
  tree.node(2).marker = '.';
  for (const Case& c : cases) {
    tree.currentIndex = c.node;
    ASSERT_TRUE(enterPath(buildPath(tree, c.node, 'C', sink).text, sink));
    FileList list;
    list.setMask(c.mask);
    list.read(sink, geometry);
    // Needs the list already read. A finds INNER and gets '+', and B gets '-' even with blanks
    // after the mask. With "*.TXT" the '+' of A stays as it was, and the root keeps '.' although
    // it has subdirectories.
    updateSubdirectoryMarker(tree, list.mask(), list.subdirectoryFound);
    EXPECT_EQ(tree.node(c.node).marker, c.marker) << c.node << c.mask;
  }
}

TEST_F(DiskTest, HomeVisitComesBackToTheCurrentPath) {
  folder.dir("VORTALIX");
  folder.dir("WORK");
  std::string path = "C:\\WORK";
  ASSERT_TRUE(enterPath(path, sink));
  HomeVisit visit;
  // The home directory may end in a backslash. The visit object is what the return call needs to
  // find the way back.
  ASSERT_TRUE(visitHomeDirectory(visit, path, "C:\\VORTALIX\\", sink));
  std::string dir;
  dos::currentDirectory(-1, dir);
  EXPECT_EQ(dir, "VORTALIX");
  ASSERT_TRUE(returnFromHomeDirectory(visit, path, sink));
  EXPECT_EQ(path, "C:\\WORK");
  dos::currentDirectory(-1, dir);
  EXPECT_EQ(dir, "WORK");
}

TEST_F(DiskTest, RefusedListBlockIsReported) {
  for (int i = 0; i < 1000; ++i) folder.file("MANY/F" + std::to_string(i), "");
  ::setenv("DOS_MEMORY_KB", "32", 1);
  // The mount makes the small memory size take effect, so it follows the setenv.
  folder.mount("C=" + folder.root());
  int refusals = 0;
  // The handler holds a reference to a local variable, so it must be taken out before the test
  // returns.
  setOutOfMemoryHandler([&refusals] { ++refusals; });
  {
    // The inner block ends the list's life before the last mount, which frees all DOS memory
    // blocks.
    FileList list = readList("C:\\MANY");
    EXPECT_EQ(refusals, 1);
    EXPECT_GT(list.count(), 199u);  // what fitted stays listed
    EXPECT_LT(list.count(), 1000u);
  }
  setOutOfMemoryHandler(nullptr);
  ::unsetenv("DOS_MEMORY_KB");
  // Mounted once more without the variable, so the small memory does not outlast this test.
  folder.mount("C=" + folder.root());
}

}  // namespace
}  // namespace files
