// Screen tests of the Directory Tree and Files windows in the shell: lines, markers,
// colours and the information elements they feed.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/free_space.h"
#include "platform/dos/test_folder.h"
#include "platform/pc/headless_console.h"
#include "shell/core/main_screen.h"
#include "shell/files/file_manager.h"

namespace files {
namespace {

using settings::ColourItem;
using core::WindowCommand;

// Members are built in this order and destroyed in reverse: the folder mounts its drive before the
// shell exists, and the manager, which refers to the shell, goes first. Each test gets a fresh
// set.
struct WindowsTest : ::testing::Test {
  dos::TestFolder folder;
  pc::HeadlessConsole console;
  core::Shell shell;
  FileManager manager{shell};

  // The files must exist before resetToDriveRoot. The four sizes 5, 3, 1 and 7 add up to the 16
  // that the size element shows later, and both the settings and the installed window handlers
  // have to be in place before the first paint.
  void SetUp() override {
    folder.dir("ALPHA/INNER");
    folder.dir("BETA");
    folder.file("ALPHA/ONE.TXT", "12345");
    folder.file("ALPHA/TWO.TXT", "123");
    folder.file("ALPHA/THREE.DOC", "1");
    folder.file("ALPHA/HIDDEN.SYS", "1234567");
    // Exactly the hidden bit is stored, which is why later tests read the letters as "--h-"
    // without the "a" that the other files have.
    ASSERT_EQ(dos::setAttributes("C:\\ALPHA\\HIDDEN.SYS", dos::kHidden), dos::Error::None);
    shell.settings = settings::initialSettings();
    settings::applyMonitorChoice(shell.settings, 'C');
    shell.settings.setFirstRun(false);
    shell.settings.setCurrentPath("C:\\");
    manager.install();
    core::paintMainScreen(shell);
    // Node 1 is now C:\, node 2 ALPHA and node 3 BETA; the tests move the tree bar by these
    // numbers.
    manager.resetToDriveRoot('C', false);
  }

  std::string at(int row, int col, int len) { return shell.video().readText(row, col, len); }
  uint8_t attr(int row, int col) { return shell.video().attrAt(row, col); }
  uint8_t colour(ColourItem item) { return shell.colour(item); }

  // The tree bar onto a node, as the navigation loop moves it.
  void moveTreeTo(uint16_t index) {
    // Indexes count from 1, so the row is top + index - 1: with the first line on row 5, node 2
    // lies on row 6. This holds only while the tree is not scrolled. onTreeMove takes the node
    // from the window record, so both fields are set before the call.
    core::WindowRecord& w = shell.window(core::kDirectoryTreeWindow);
    w.currentIndex = index;
    w.cursorRow = static_cast<uint8_t>(w.top + index - 1);
    manager.onTreeMove();
  }
};

// The character after the level digit is "." until the node's files have been read, then "+" if a
// subdirectory was found or "-" if none was. Each move reads one node, so the markers change one
// at a time.
TEST_F(WindowsTest, TreeLinesAndMarkersAfterTheFileWindowRead) {
  EXPECT_EQ(at(5, 29, 18), "C:\\               ");
  EXPECT_EQ(at(6, 29, 18), "1.ALPHA           ");
  EXPECT_EQ(at(7, 29, 18), "1.BETA            ");
  EXPECT_EQ(attr(5, 29), colour(ColourItem::CurrentEntries));  // the bar
  EXPECT_EQ(attr(6, 29), colour(ColourItem::Entries));

  moveTreeTo(2);
  EXPECT_EQ(shell.settings.currentPath(), "C:\\ALPHA");
  EXPECT_EQ(at(6, 29, 18), "1+ALPHA           ");
  EXPECT_EQ(attr(6, 29), colour(ColourItem::CurrentEntries));  // redrawn under the bar
  moveTreeTo(3);
  // BETA is empty and gets "-", while ALPHA keeps its "+" after the bar has left it.
  EXPECT_EQ(at(7, 29, 18), "1-BETA            ");
  EXPECT_EQ(at(6, 29, 18), "1+ALPHA           ");

  // Enter opens ALPHA below itself.
  moveTreeTo(2);
  shell.window(core::kDirectoryTreeWindow).onCommand(WindowCommand::Enter, 0);
  // INNER is one level deeper, so its line starts one column further right with a 2. Its own files
  // are unread, hence the ".", and BETA slides from row 7 to row 8.
  EXPECT_EQ(at(7, 29, 18), " 2.INNER          ");
  EXPECT_EQ(at(8, 29, 18), "1-BETA            ");
  EXPECT_EQ(shell.window(core::kDirectoryTreeWindow).itemCount, 4);
}

TEST_F(WindowsTest, FileLinesColoursAndElements) {
  moveTreeTo(2);
  const core::WindowRecord& files = shell.window(core::kFilesWindow);
  // INNER and the four files; the hidden file is listed too, marked with "!". In name order the
  // directory stands between HIDDEN.SYS and ONE.TXT.
  ASSERT_EQ(files.itemCount, 5);
  EXPECT_EQ(at(5, 49, 14), "!HIDDEN   SYS ");
  EXPECT_EQ(at(6, 49, 14), " INNER        ");
  EXPECT_EQ(shell.video().charAt(6, 63), 0x11);  // the directory mark of date mode
  EXPECT_EQ(at(7, 49, 14), " ONE      TXT ");
  EXPECT_EQ(attr(5, 49), colour(ColourItem::CurrentEntries));
  EXPECT_EQ(attr(7, 49), colour(ColourItem::Entries));
  EXPECT_EQ(shell.settings.currentFileName(), "HIDDEN.SYS");
  EXPECT_EQ(at(21, 60, 4), "5   ");        // Files:
  EXPECT_EQ(at(21, 70, 8), "      16");    // Size:
  EXPECT_EQ(at(21, 15, 12), "Current File");
  EXPECT_EQ(at(3, 54, 23), "C:\\ALPHA               ");
  EXPECT_EQ(at(4, 74, 4), "NAME");
  EXPECT_EQ(at(4, 54, 3), "*.*");

  // Shift+space tags every file: tagged lines in the Tagged Files colour.
  shell.window(core::kFilesWindow).onCommand(WindowCommand::Tag, input::kLeftShift);
  // The tag mark takes the column of the hidden mark, so HIDDEN.SYS on row 5 changes from "!" to
  // ">". INNER cannot be tagged, which leaves 4 tagged out of 5 entries.
  EXPECT_EQ(at(7, 49, 14), ">ONE      TXT ");
  EXPECT_EQ(at(5, 49, 1), ">");  // under the bar
  EXPECT_EQ(at(6, 49, 1), " ");  // the directory
  EXPECT_EQ(attr(7, 49), colour(ColourItem::TaggedFiles));
  EXPECT_EQ(attr(6, 49), colour(ColourItem::Entries));
  // The bar's colour wins over the tagged colour on the line it covers.
  EXPECT_EQ(attr(5, 49), colour(ColourItem::CurrentEntries));
  EXPECT_EQ(at(21, 55, 4), "   4");
  EXPECT_EQ(at(21, 15, 12), "Tagged Files");
  EXPECT_EQ(shell.settings.currentWindow(), core::kFilesWindow);
}

TEST_F(WindowsTest, ABigFolderIsShownFirstAndItsHiddenFilesReadBeforeTheNextKey) {
  // More files than the window shows; hidden ones on the first screen and past it.
  for (int i = 10; i < 60; ++i) folder.file("MANY/F" + std::to_string(i) + ".TXT", "x");
  ASSERT_EQ(dos::setAttributes("C:\\MANY\\F10.TXT", dos::kHidden), dos::Error::None);
  ASSERT_EQ(dos::setAttributes("C:\\MANY\\F58.TXT", dos::kSystem | dos::kArchive), dos::Error::None);
  ASSERT_EQ(dos::setAttributes("C:\\MANY\\F59.TXT", dos::kHidden), dos::Error::None);
  // MANY was made after SetUp had read the tree, so the root is read again to give it a node.
  manager.resetToDriveRoot('C', false);
  moveTreeTo(4);  // C:\, ALPHA, BETA, MANY
  ASSERT_EQ(shell.settings.currentPath(), "C:\\MANY");
  core::WindowRecord& files = shell.window(core::kFilesWindow);
  ASSERT_EQ(files.itemCount, 50);
  EXPECT_EQ(at(5, 49, 13), "!F10      TXT");
  // Reading and drawing the first screen leaves entries further down with their stored bits
  // unread.
  ASSERT_TRUE(shell.fileManager().fileListUnfinished());

  // The bar on an entry not yet shown reads its bits at once.
  files.currentIndex = 49;
  // currentIndex counts from 1, so 49 is F58.TXT (F10 is 1). currentAttributes completes that
  // single entry, and the list as a whole stays unfinished.
  EXPECT_EQ(manager.currentAttributeLetters(), "a--s");
  // The rest is read before the next key; then End shows them.
  shell.fileManager().finishFileList();
  EXPECT_FALSE(shell.fileManager().fileListUnfinished());
  for (size_t i = 0; i < manager.list().count(); ++i)
    EXPECT_FALSE(manager.list().entries[i].attr & dos::kStoredBitsUnread) << i;
  // The vector counts from 0, so entries[49] is F59.TXT. The comparison is exact: the unread flag
  // has to be gone and no archive bit may be left.
  EXPECT_EQ(manager.list().entries[49].attr, dos::kHidden);
  files.currentIndex = 50;
  // Index and cursor row are set together as End would leave them: the last entry on the last list
  // row, with the lines above it following from that.
  files.cursorRow = static_cast<uint8_t>(files.top + files.listRows() - 1);
  core::drawWindow(shell, files, core::RedrawContents);
  EXPECT_EQ(at(files.cursorRow, 49, 13), "!F59      TXT");
}

TEST_F(WindowsTest, ToggleTimeShowsSizesAndAttributes) {
  moveTreeTo(2);
  shell.window(core::kFilesWindow).onCommand(WindowCommand::ToggleTime, 0);
  // The 29 columns are a mark, the name and extension up to column 14, the size in 8 columns, two
  // blanks, four attribute letters and a blank.
  EXPECT_EQ(at(5, 49, 29), "!HIDDEN   SYS        7  --h- ");
  EXPECT_EQ(at(7, 49, 29), " ONE      TXT        5  a--- ");
  EXPECT_EQ(shell.settings.fileDisplayMode(), 1);
}

TEST_F(WindowsTest, MaskAndOrderCommandsAskForARereadWithTheirSettings) {
  moveTreeTo(2);
  core::WindowRecord& files = shell.window(core::kFilesWindow);
  // In name order the entries are HIDDEN, INNER, ONE, THREE, TWO, so TWO.TXT is number 5 and lies
  // on row 5 + 5 - 1 = 9. Index, row and current file name are set by hand because no navigation
  // loop runs here.
  files.currentIndex = 5;  // TWO.TXT
  files.cursorRow = 9;
  shell.settings.setCurrentFileName("TWO.TXT");
  files.onCommand(WindowCommand::MaskOnType, 0);
  EXPECT_EQ(shell.settings.fileMask(), "*.TXT");
  // Mask and order commands only leave a request behind. No shell loop answers it in this test, so
  // the list keeps its old lines until Reread is sent below.
  EXPECT_EQ(shell.run.pendingAction, core::ActRefreshFiles);
  files.onCommand(WindowCommand::OrderBiggest, 0);
  EXPECT_EQ(shell.settings.sortDirection(), 'D');
  EXPECT_EQ(shell.settings.sortKeyOffset(), 13);
  EXPECT_EQ(shell.settings.orderLabel(), 10);
  files.onCommand(WindowCommand::Reread, 0);
  EXPECT_EQ(files.itemCount, 2);
  // ONE.TXT has 5 bytes and TWO.TXT 3, so the descending size order puts ONE.TXT first. The bar
  // returns to entry 1 because the request dropped any kept position.
  EXPECT_EQ(at(5, 49, 14), " ONE      TXT ");
  EXPECT_EQ(at(6, 49, 14), " TWO      TXT ");
  EXPECT_EQ(files.currentIndex, 1);
  EXPECT_EQ(at(4, 74, 4), "SIZE");
  // With another mask the marker of the node stays as it was.
  EXPECT_EQ(at(6, 29, 18), "1+ALPHA           ");
}

int twoTerabytesFree(const char*, struct statvfs* out) {
  *out = {};
  // 488,281,250 blocks of 4096 bytes are 2,000,000,000,000 bytes, shown as 2000000 MB in decimal
  // megabytes.
  out->f_bavail = 488'281'250;
  out->f_frsize = 4096;
  return 0;
}

TEST_F(WindowsTest, FilesPastEightDigitsAndFourGigabytesShowAndSortAsTheyAre) {
  struct Case {
    const char* name;
    uint64_t size;
    std::string_view line;  // in attribute mode
  };
  // Smallest first; the names run in another order.
  const Case cases[] = {
      {"E0.DAT", 0, " E0       DAT        0  a--- "},
      {"C99.DAT", 99'999'999, " C99      DAT 99999999  a--- "},
      {"G100.DAT", 100'000'000, " G100     DAT  100000K  a--- "},
      {"A123.DAT", 123'456'789, " A123     DAT  123456K  a--- "},
      {"F4GM.DAT", 4'294'967'295, " F4GM     DAT 4294967K  a--- "},
      {"B4G.DAT", 4'294'967'296, " B4G      DAT 4294967K  a--- "},
      {"D5G.DAT", 5ull << 30, " D5G      DAT 5368709K  a--- "},
  };
  // Sparse files report their full length without filling the disk. BETA already has a node, and
  // its files are read only when the bar reaches it, so the tree needs no second read.
  for (const Case& c : cases) ASSERT_TRUE(folder.sparse(std::string("BETA/") + c.name, c.size));
  // The destructor takes the stub away even when an ASSERT leaves the test early; otherwise later
  // tests would see the invented free space.
  struct StubbedFreeSpace {
    StubbedFreeSpace() { dos::setStatvfsForTests(twoTerabytesFree); }
    ~StubbedFreeSpace() { dos::setStatvfsForTests(nullptr); }
  } stub;
  moveTreeTo(3);
  ASSERT_EQ(shell.settings.currentPath(), "C:\\BETA");
  core::WindowRecord& files = shell.window(core::kFilesWindow);
  ASSERT_EQ(files.itemCount, 7);
  EXPECT_EQ(at(21, 70, 8), "14282 MB");    // Size: 14,282,100,499 bytes
  EXPECT_EQ(at(21, 36, 10), "2000000 MB");  // Free: a 2 TB disk

  files.onCommand(WindowCommand::ToggleTime, 0);
  // Positions in cases by ascending name: A123, B4G, C99, D5G, E0, F4GM, G100.
  const int byName[] = {3, 5, 1, 6, 0, 4, 2};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(at(5 + i, 49, 29), cases[byName[i]].line) << i;
  files.onCommand(WindowCommand::OrderSmallest, 0);
  files.onCommand(WindowCommand::Reread, 0);
  // F4GM and B4G show the same 4294967K but differ by one byte. By name B4G would come first, so
  // F4GM ahead of it proves that the byte count decides.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(at(5 + i, 49, 29), cases[i].line) << i;
  files.onCommand(WindowCommand::OrderBiggest, 0);
  files.onCommand(WindowCommand::Reread, 0);
  // No two sizes are equal, so the descending list is the exact reverse.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(at(5 + i, 49, 29), cases[6 - i].line) << i;
}

TEST_F(WindowsTest, TreeAndFileStateSurviveSaveAndLoad) {
  moveTreeTo(2);
  shell.window(core::kDirectoryTreeWindow).onCommand(WindowCommand::Enter, 0);
  std::vector<uint8_t> block;
  manager.saveTree(block);
  // saveTree also records the block's size in the settings, which is why the settings are copied
  // to the next shell only after saving.
  EXPECT_EQ(shell.settings.treeBlockSize(), block.size());
  // Opening ALPHA added INNER, so four nodes are saved.
  EXPECT_EQ(block[0], 4);

  core::Shell next;
  next.settings = shell.settings;
  next.window(core::kDirectoryTreeWindow).currentIndex = 2;
  FileManager again(next);
  again.install();
  again.loadTree(block);
  EXPECT_EQ(again.tree().nodes(), manager.tree().nodes());
  EXPECT_EQ(next.window(core::kDirectoryTreeWindow).itemCount, 4);
  std::vector<uint8_t> saved;
  again.saveTree(saved);
  // Saving the loaded tree must give the same bytes, which also catches a field that was lost on
  // the way in but is not compared above.
  EXPECT_EQ(saved, block);
}

TEST_F(WindowsTest, ToolSideWalksTheTaggedFilesAsTheEngineDoes) {
  moveTreeTo(2);
  tools::FileSide& side = manager;
  EXPECT_EQ(side.currentDirectory(), "C:\\ALPHA");
  // False tells the caller that there is no walk to make; the name and attributes then come from
  // the entry under the bar.
  EXPECT_FALSE(side.beginTagged());  // nothing tagged: the current file alone
  EXPECT_EQ(side.currentFileName(), "HIDDEN.SYS");
  EXPECT_EQ(side.attributes(), "--h-");

  core::WindowRecord& files = shell.window(core::kFilesWindow);
  for (uint16_t i : {3, 5}) {  // ONE.TXT, TWO.TXT
    files.currentIndex = i;
    files.onCommand(WindowCommand::Tag, 0);
  }
  // The bar is parked on an untagged file between the two tagged ones, so the last check can tell
  // that endTagged brings back the old current file.
  files.currentIndex = 4;
  shell.settings.setCurrentFileName("THREE.DOC");
  std::vector<std::string> walked;
  ASSERT_TRUE(side.beginTagged());
  // beginTagged already stands on the first file, so the body runs before nextTagged is asked for
  // another.
  for (;;) {
    walked.push_back(side.currentFileName() + (side.lastTagged() ? " last" : ""));
    if (!side.nextTagged()) break;
  }
  side.endTagged();
  EXPECT_EQ(walked, (std::vector<std::string>{"ONE.TXT", "TWO.TXT last"}));
  EXPECT_EQ(side.currentFileName(), "THREE.DOC");

  side.forgetTags();
  EXPECT_FALSE(side.beginTagged());
  files.currentIndex = 2;  // INNER: refused, with a message to confirm
  // The key is queued beforehand because the message waits for an answer. Clearing lastAnswer
  // first makes the Enter found there proof that the message appeared.
  console.pushKey(input::key::Enter);
  shell.box.lastAnswer = 0;
  EXPECT_FALSE(side.checkCurrentFile());
  EXPECT_EQ(shell.box.lastAnswer, input::key::Enter);
  files.currentIndex = 3;
  EXPECT_TRUE(side.checkCurrentFile());
}

// A tool run over the tagged files passes over those the host took away or replaced
// since they were listed, each with the not-found message; with none left it has no file.
TEST_F(WindowsTest, ToolSidePassesOverTaggedFilesGoneFromTheHost) {
  moveTreeTo(2);
  tools::FileSide& side = manager;
  core::WindowRecord& files = shell.window(core::kFilesWindow);
  auto tagOneTwoThree = [&] {
    // A fresh read makes the list match the host's files before they are changed behind its back.
    manager.readFileList();
    for (uint16_t i : {3, 4, 5}) {  // ONE.TXT, THREE.DOC, TWO.TXT
      files.currentIndex = i;
      files.onCommand(WindowCommand::Tag, 0);
    }
  };
  auto walk = [&] {
    std::vector<std::string> walked;
    // Both tests are needed: beginTagged is true when anything is tagged, even if every one of
    // those files is gone.
    if (side.beginTagged() && side.taggedFilesLeft()) {
      for (;;) {
        walked.push_back(side.currentFileName() + (side.lastTagged() ? " last" : ""));
        if (!side.nextTagged()) break;
      }
    }
    side.endTagged();
    return walked;
  };

  tagOneTwoThree();
  folder.file("ALPHA/ONE.NEW", "new");
  // The name ONE.TXT still exists, but it now belongs to another file, which counts as gone.
  std::filesystem::rename(folder.path("ALPHA/ONE.NEW"), folder.path("ALPHA/ONE.TXT"));
  std::filesystem::remove(folder.path("ALPHA/TWO.TXT"));
  console.pushKey(input::key::Enter);  // ONE.TXT
  console.pushKey(input::key::Enter);  // TWO.TXT
  // THREE.DOC is the last one there, before TWO.TXT is reached.
  EXPECT_EQ(walk(), (std::vector<std::string>{"THREE.DOC last"}));
  // An empty queue that never ran dry means exactly two messages were shown, one for each file
  // passed over.
  EXPECT_EQ(console.input.pending(), 0u);
  EXPECT_FALSE(console.input.ranDry());

  tagOneTwoThree();
  std::filesystem::remove(folder.path("ALPHA/ONE.TXT"));
  std::filesystem::remove(folder.path("ALPHA/THREE.DOC"));
  console.pushKey(input::key::Enter);
  console.pushKey(input::key::Enter);
  ASSERT_TRUE(side.beginTagged());
  EXPECT_FALSE(side.taggedFilesLeft());  // TWO.TXT went in the first test
  side.endTagged();
  EXPECT_EQ(console.input.pending(), 0u);
  EXPECT_FALSE(console.input.ranDry());
}

// The inner block destroys the manager, shell and folder before the variable is removed and the
// DOS state reset, so the small memory does not reach later tests.
TEST(FileManagerMemoryTest, RefusedListBlockIsTheFatalMemoryStop) {
  ::setenv("DOS_MEMORY_KB", "48", 1);  // read when the folder mounts its drive
  {
    dos::TestFolder folder;
    for (int i = 0; i < 1000; ++i) folder.file("MANY/F" + std::to_string(i), "");
    pc::HeadlessConsole console;
    core::Shell shell;
    shell.settings = settings::initialSettings();
    shell.settings.setCurrentPath("C:\\MANY");
    FileManager manager{shell};
    manager.install();
    // Entering the path has to succeed, so that the stop comes from reading the 1000 entries and
    // not from an earlier step.
    ASSERT_TRUE(manager.enterCurrentPath());
    console.pushKey(input::key::Enter);  // the message before the end
    EXPECT_THROW(manager.readFileList(), core::FatalExit);
  }
  ::unsetenv("DOS_MEMORY_KB");
  dos::resetForTests();
}

}  // namespace
}  // namespace files
