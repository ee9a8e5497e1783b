// Drive changes and bookmarks in the shell, on real folders mounted as several drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/drives.h"
#include "platform/dos/test_folder.h"
#include "platform/input/mouse.h"
#include "platform/pc/headless_console.h"
#include "platform/screen/display.h"
#include "platform/screen/headless_display.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_table.h"
#include "shell/files/bookmarks.h"
#include "shell/files/file_manager.h"
#include "shell/files/test_message_log.h"

namespace files {
namespace {

using core::FileCommand;
using input::key::Enter;
using input::key::Esc;
using testing::MessageLog;

// C and D are folders, E a folder that is not there (a drive without its medium). The
// drives are mounted before anything takes DOS memory: a fresh mount frees every block.
struct Drives {
  // The three drives are subfolders of one host folder. The folder e is named in the map but not
  // created, and a test that wants the drive ready creates it later.
  explicit Drives(dos::TestFolder& folder) {
    folder.dir("c/ALPHA/INNER");
    folder.file("c/ALPHA/INNER/X.TXT");
    folder.dir("c/BETA");
    folder.dir("d/ALSO");
    folder.dir("d/WORK/SUB/LEAF");
    folder.dir("d/ZED");
    map = "C=" + folder.path("c") + ";D=" + folder.path("d") + ";E=" + folder.path("e");
    folder.mount(map);
    (void)dos::selectDrive(2);
  }
  // One more drive letter, with the DOS state (and its memory) kept.
  void add(const std::string& entry) {
    map += ";" + entry;
    ::setenv("DOS_DRIVES", map.c_str(), 1);
    // The changed variable is taken up by this reset, after which C has to be selected again.
    dos::resetDrives();
    (void)dos::selectDrive(2);
  }
  // The text for DOS_DRIVES. It is kept so that add() can extend it; a new text with one entry
  // would drop the other drives.
  std::string map;
};

// Members are built in the order written: the drives need the folder, and the manager needs the
// shell. Putting the shell before the drives would let it take DOS memory that the mount then
// frees.
struct DrivesTest : ::testing::Test {
  dos::TestFolder folder;
  Drives drives{folder};
  pc::HeadlessConsole console;
  MessageLog log;
  core::Shell shell;
  FileManager manager{shell};

  // The log becomes the display before anything is painted. The home directory and current path
  // are set before the first tree is read, because a drive change compares the two drive letters
  // to decide whether to save or restore the home tree.
  void SetUp() override {
    screen::setDisplay(&log);
    shell.run.homeDir = "C:\\";
    shell.settings = settings::initialSettings();
    settings::applyMonitorChoice(shell.settings, 'C');
    shell.settings.setFirstRun(false);
    shell.settings.setCurrentPath("C:\\");
    manager.install();
    core::paintMainScreen(shell);
    manager.resetToDriveRoot('C', false);
  }
  // Runs before the members are destroyed, so the display does not stay pointed at the log.
  void TearDown() override { screen::setDisplay(&console.display); }

  void command(FileCommand c) { shell.fileManager().command(c, 0, 0); }
  const core::WindowRecord& tree() { return shell.window(core::kDirectoryTreeWindow); }
  // The tree's text starts at column 29 and is 18 wide; its first line stands on row 5.
  std::string treeLine(int row) { return shell.video().readText(row, 29, 18); }
  std::string path() { return shell.settings.currentPath(); }
  bool shown(std::string_view text) {
    for (const std::string& s : log.shown)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  // Sets index and screen row together, as a key press would leave them, then lets the manager
  // follow. The row formula holds while the tree is not scrolled: with the top at row 5, index 3
  // gives row 7.
  void moveTreeTo(uint16_t index) {
    core::WindowRecord& w = shell.window(core::kDirectoryTreeWindow);
    w.currentIndex = index;
    w.cursorRow = static_cast<uint8_t>(w.top + index - 1);
    manager.onTreeMove();
  }
};

TEST_F(DrivesTest, MissingDriveTurnsLowerCaseUntilItIsFound) {
  // Keys are queued before the command, because the prompt and the message box read them while the
  // command runs. A test that expects no box queues no Enter.
  console.pushText("Q");
  console.pushKey(Enter);  // "Drive not found!"
  command(FileCommand::ChooseDrive);
  EXPECT_TRUE(shown("Drive not found!"));
  EXPECT_EQ(shell.settings.driveLetter('Q' - 'A'), 'q');
  EXPECT_EQ(path(), "C:\\");
  EXPECT_EQ(dos::currentDrive(), 2);
  EXPECT_EQ(treeLine(5), "C:\\               ");

  // A key that is not a letter changes nothing either.
  log.shown.clear();
  // The character "1" lies below 'A', so drivesCommand reports it without trying a drive, and no
  // letter is marked.
  console.pushText("1");
  console.pushKey(Enter);
  command(FileCommand::ChooseDrive);
  EXPECT_TRUE(shown("ABCDEFGHIJKLMNOPqRSTUVWXYZ")) << "the next prompt shows the mark";
  EXPECT_TRUE(shown("Drive not found!"));
  EXPECT_EQ(path(), "C:\\");

  // A bookmark whose drive is no letter at all.
  log.shown.clear();
  // The drive is taken from the first character, and '#' fails the letter check in changeDrive
  // before DOS is asked.
  shell.settings.setBookmark(0, "#:\\X");
  console.pushText("1");
  console.pushKey(Enter);
  command(FileCommand::Jump);
  EXPECT_TRUE(shown("Drive not found!"));
  EXPECT_EQ(path(), "C:\\");

  folder.dir("q");
  drives.add("Q=" + folder.path("q"));
  // The lower-case key is accepted, and finding the drive turns its letter in the list back to
  // upper case.
  console.pushText("q");
  command(FileCommand::ChooseDrive);
  EXPECT_EQ(shell.settings.driveLetter('Q' - 'A'), 'Q');
  EXPECT_EQ(path(), "Q:\\");
  EXPECT_EQ(treeLine(5), "Q:\\               ");
  EXPECT_EQ(dos::currentDrive(), 'Q' - 'A');
}

TEST_F(DrivesTest, DriveNotReadyRetriesAndCancelLeavesEverything) {
  // E can be selected, but its folder is missing, so the readiness check fails and C is selected
  // again before the question. Enter goes round the loop once more; Esc then leaves with C still
  // current.
  console.pushText("E");
  console.pushKey(Enter);  // Retry
  console.pushKey(Esc);    // Cancel
  command(FileCommand::ChooseDrive);
  EXPECT_EQ(log.shown.back(), "Drive E: is not ready.");
  EXPECT_EQ(std::count(log.shown.begin(), log.shown.end(), "Drive E: is not ready."), 1)
      << "one box, answered twice";
  EXPECT_EQ(path(), "C:\\");
  EXPECT_EQ(dos::currentDrive(), 2) << "the previous drive is selected again";
  EXPECT_EQ(treeLine(5), "C:\\               ");
  EXPECT_EQ(tree().itemCount, 3);
  EXPECT_EQ(shell.settings.driveLetter(4), 'E') << "a drive that is there stays upper case";

  // Creating the folder is enough to make the drive ready: its status is asked anew on each
  // attempt, so no mount is needed.
  folder.dir("e/DATA");
  console.pushText("E");
  command(FileCommand::ChooseDrive);
  EXPECT_EQ(path(), "E:\\");
  EXPECT_EQ(treeLine(6), "1.DATA            ");
}

TEST_F(DrivesTest, HomeTreeComesBackAfterAnotherDrive) {
  shell.settings.setMouse(true);
  input::mouseReset();
  moveTreeTo(2);
  // Enter on ALPHA opens it, which puts INNER at index 3 and moves BETA to 4.
  shell.window(core::kDirectoryTreeWindow).onCommand(core::WindowCommand::Enter, 0);
  moveTreeTo(3);
  ASSERT_EQ(path(), "C:\\ALPHA\\INNER");
  ASSERT_EQ(tree().itemCount, 4);

  // The drive letters begin at column 24, and D is three places after A.
  console.pushClick(10, 24 + 3);  // the letter D of the prompt
  command(FileCommand::ChooseDrive);
  EXPECT_EQ(path(), "D:\\");
  EXPECT_EQ(tree().itemCount, 4);  // D:\, ALSO, WORK, ZED
  EXPECT_EQ(treeLine(7), "1.WORK            ");
  // The drive change does not wait for the file list; it leaves the reading as a pending action.
  EXPECT_EQ(shell.run.pendingAction, core::ActRefreshFiles);

  console.pushText("C");
  command(FileCommand::ChooseDrive);
  EXPECT_EQ(path(), "C:\\ALPHA\\INNER");
  EXPECT_EQ(tree().currentIndex, 3);
  EXPECT_EQ(treeLine(7), " 2-INNER          ");
  std::string dir;
  // The restored path has to be the DOS directory as well, or file commands would work in a
  // different place from the one shown.
  ASSERT_EQ(dos::currentDirectory(-1, dir), dos::Error::None);
  EXPECT_EQ(dos::currentDrive(), 2);
  EXPECT_EQ(dir, "ALPHA\\INNER");

  // Choosing the home drive while on it keeps the tree.
  console.pushText("C");
  // The previous and the chosen drive are both the home drive here, so changeDrive saves the tree
  // as it stands and restores that same copy.
  command(FileCommand::ChooseDrive);
  EXPECT_EQ(tree().itemCount, 4);
  EXPECT_EQ(path(), "C:\\ALPHA\\INNER");
}

TEST_F(DrivesTest, SlotMenuShowsEachPathInItsField) {
  shell.settings.setBookmark(0, "C:");
  shell.settings.setBookmark(1, "D:\\NINETEEN\\CHARSXX");        // 19: shown whole
  shell.settings.setBookmark(3, "D:\\TWENTY\\CHARACTERS\\LONG");  // shown by its end
  const std::string text = bookmarkMenuText(core::kMenus[core::kBookmarkMenu].text, shell.settings);
  // Skips the three characters of "^1." and takes the 20-character field behind them. Slots count
  // from 1 in the menu and from 0 in the settings.
  auto field = [&](int slot) { return text.substr(text.find("^" + std::to_string(slot) + ".") + 3, 20); };
  EXPECT_EQ(field(1), "C:                  ");
  EXPECT_EQ(field(2), "D:\\NINETEEN\\CHARSXX ");
  EXPECT_EQ(field(3), std::string(20, ' '));
  // The path has 25 characters. A longer one than 19 is shown as "*" and its last 18, which leaves
  // the final blank of the field free.
  EXPECT_EQ(field(4), "*TY\\CHARACTERS\\LONG ");
  // Paths are written over the blanks of the menu text, so its length, and with it the menu's
  // layout, must not change.
  EXPECT_EQ(text.size(), std::string_view(core::kMenus[core::kBookmarkMenu].text).size());

  // Setting slot 3 at the root stores the letter and colon and shows it the next time.
  console.pushText("3");
  command(FileCommand::Bookmark);
  EXPECT_EQ(shell.settings.bookmark(2), "C:");
  EXPECT_EQ(shell.settings.currentMenu(), core::kMainMenu) << "the menu that was current comes back";
}

TEST_F(DrivesTest, JumpWalksTheOtherDrivesTreeAlongThePath) {
  shell.settings.setBookmark(1, "D:\\WORK\\SUB");
  console.pushText("2");
  command(FileCommand::Jump);
  EXPECT_TRUE(log.shown.empty());
  EXPECT_EQ(path(), "D:\\WORK\\SUB");
  // The five are D:\, ALSO, WORK, SUB and ZED.
  EXPECT_EQ(tree().itemCount, 5) << "only WORK opened; SUB stays closed";
  EXPECT_EQ(tree().currentIndex, 4);
  // Index 4 with the first line on row 5 gives row 8.
  EXPECT_EQ(tree().cursorRow, 8);
  EXPECT_EQ(treeLine(8), " 2.SUB            ");
  std::string dir;
  ASSERT_EQ(dos::currentDirectory(-1, dir), dos::Error::None);
  EXPECT_EQ(dos::currentDrive(), 3);
  EXPECT_EQ(dir, "WORK\\SUB");
  EXPECT_EQ(shell.run.pendingAction, core::ActRefreshFiles);

  // Back to the home drive's root: the tree kept aside is shown again.
  shell.settings.setBookmark(0, "C:");
  console.pushText("1");
  command(FileCommand::Jump);
  // The bookmark "C:" without a backslash stands for the root. The saved tree had its bar there,
  // so index 1 and the 3 closed lines come back.
  EXPECT_EQ(path(), "C:\\");
  EXPECT_EQ(tree().currentIndex, 1);
  EXPECT_EQ(tree().cursorRow, 5);
  EXPECT_EQ(tree().itemCount, 3);
}

TEST_F(DrivesTest, MissingBookmarkedDirectoryLeavesTheBarNearIt) {
  struct Case {
    const char* bookmark;
    const char* path;
    uint16_t index;
  };
  // The bar follows the names in order. GONE sorts before INNER, so it stays on ALPHA; ZZZ sorts
  // after INNER and leaves the bar on that last child. On the first level a miss leaves it on the
  // root, whichever side the name sorts to.
  const Case cases[] = {
      {"C:\\ALPHA\\GONE", "C:\\ALPHA", 2},  // stops before INNER
      {"C:\\ALPHA\\ZZZ", "C:\\ALPHA\\INNER", 3},  // past the last child
      {"C:\\AAA", "C:\\", 1},               // not found at the first level
      {"C:\\ZZZ", "C:\\", 1},
  };
  for (const Case& c : cases) {
    // The bar returns to the root before each jump, so a result cannot be left over from the case
    // before.
    moveTreeTo(1);
    shell.settings.setBookmark(4, c.bookmark);
    log.shown.clear();
    console.pushText("5");
    console.pushKey(Enter);
    command(FileCommand::Jump);
    EXPECT_TRUE(shown("Directory pointed to by bookmark could not be found.")) << c.bookmark;
    EXPECT_EQ(path(), c.path) << c.bookmark;
    EXPECT_EQ(tree().currentIndex, c.index) << c.bookmark;
  }
}

TEST_F(DrivesTest, SwapExchangesAndAnUnsetSlotOnlyStores) {
  moveTreeTo(3);  // C:\BETA
  console.pushText("6");
  command(FileCommand::Swap);
  EXPECT_EQ(shell.settings.bookmark(5), "C:\\BETA");
  EXPECT_EQ(path(), "C:\\BETA") << "an unset slot does not move";

  shell.settings.setBookmark(5, "D:\\ZED");
  console.pushText("6");
  command(FileCommand::Swap);
  EXPECT_EQ(path(), "D:\\ZED");
  EXPECT_EQ(shell.settings.bookmark(5), "C:\\BETA");

  // To a directory that is gone: the message, and the slot still takes the path left.
  shell.settings.setBookmark(5, "D:\\WORK\\OLD");
  console.pushText("6");
  console.pushKey(Enter);
  command(FileCommand::Swap);
  EXPECT_TRUE(shown("Directory pointed to by bookmark could not be found."));
  // WORK was found and opened, but OLD sorts before SUB, so the bar stops on WORK.
  EXPECT_EQ(path(), "D:\\WORK");
  // The slot takes the path from before the jump, not the D:\WORK where it ended.
  EXPECT_EQ(shell.settings.bookmark(5), "D:\\ZED");
}

TEST_F(DrivesTest, EscAndUnsetSlotsChangeNothing) {
  shell.settings.setBookmark(0, "D:\\WORK");
  // All that these commands may change.
  auto owned = [&] {
    std::string fields;
    for (size_t i = 0; i < settings::kBookmarkCount; ++i) fields += shell.settings.bookmark(i) + "|";
    for (int d = 0; d < 26; ++d) fields += shell.settings.driveLetter(d);
    return fields + "|" + shell.settings.currentPath();
  };
  // Taken after the bookmark is set and before any command, so one comparison at the end covers
  // slots, drive letters and path.
  const std::string before = owned();
  for (FileCommand c : {FileCommand::Bookmark, FileCommand::Jump, FileCommand::Swap}) {
    console.pushKey(Esc);
    command(c);
  }
  // Slot 4 is index 3, which was never set; the Enter answers the message.
  console.pushText("4");
  console.pushKey(Enter);
  command(FileCommand::Jump);
  EXPECT_TRUE(shown("Selected bookmark has been not been set."));
  console.pushKey(Esc);
  command(FileCommand::ChooseDrive);
  EXPECT_EQ(owned(), before);
  EXPECT_EQ(tree().itemCount, 3);
  EXPECT_EQ(shell.settings.currentMenu(), core::kMainMenu);
}

TEST_F(DrivesTest, StartupDirectoryBecomesCurrentWithItsFiles) {
  shell.run.startupDirectory = "C:\\ALPHA\\INNER";
  shell.fileManager().goToStartupDirectory();
  EXPECT_EQ(path(), "C:\\ALPHA\\INNER");
  // INNER holds one file, and it is already listed here without a pending refresh having to run
  // first.
  EXPECT_EQ(shell.window(core::kFilesWindow).itemCount, 1);
  // A blank flag, the name padded to 8, a blank, the extension and a last blank make 14
  // characters.
  EXPECT_EQ(shell.video().readText(5, 49, 14), " X        TXT ");
}

}  // namespace
}  // namespace files
