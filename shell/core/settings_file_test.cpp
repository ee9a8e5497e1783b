// Tests for loading and saving the settings file: byte-exact round trip, first run, file choice.
#include "shell/core/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/pc/headless_console.h"
#include "shell/core/test_home.h"

namespace core {
namespace {

// The tests put a settings image with a tree block behind it into a fresh home directory, load it
// into a Shell, and check the shell's state, the bytes saved back or the text on a headless
// console. Loading comes before saving, because the save writes what the shell then holds. Where a
// fatal stop is expected, its Enter key is queued first and the stop arrives as a thrown
// FatalExit.
std::string bytes(const settings::SettingsBlock& s) { return {s.image().begin(), s.image().end()}; }

// The count goes into the low byte of the leading two, so at most 255 records can be counted; each
// is blank-padded or cut to 16 bytes. Two records give 2 + 2 * 16 = 34 bytes.
std::string treeBlock(std::initializer_list<std::string_view> records) {
  std::string b(2, '\0');
  b[0] = char(records.size());
  for (std::string_view r : records) {
    std::string rec(r);
    rec.resize(16, ' ');
    b += rec;
  }
  return b;
}

// The home is declared first, so the drives are mapped before the console and shell are built and
// stay mapped until both are gone.
struct SettingsFileTest : ::testing::Test {
  testing::TestHome home;
  pc::HeadlessConsole console;
  Shell shell;
};

TEST_F(SettingsFileTest, LoadAndSaveKeepEveryByte) {
  settings::SettingsBlock s = settings::initialSettings();
  settings::applyMonitorChoice(s, 'G');
  // With the flag left on, loading would replace the path and ask for a fresh tree, so the bytes
  // could not come back unchanged.
  s.setFirstRun(false);
  s.setCurrentPath("C:\\DOS");
  // Reserved and unused bytes carry values the shell must not touch.
  for (uint16_t at : {0x38F, 0x390, 0x39D, 0x3D0, 0x3F1, 0x3F7, 0x3F8, 0x3FB, 0x447, 0x449, 0x47B})
    s.image()[at] = uint8_t(0xA0 + (at & 0x0F));
  // 300 does not fit in one byte, so losing the high byte of the index would show.
  s.setWindowPosition(settings::SavedWindow::Files, {300, 12});
  // The length 6 is given because the record holds a NUL, at which a plain literal would end.
  std::string tree = treeBlock({std::string_view("0.C:\\\0", 6), "1-DOS"});
  s.setTreeBlockSize(uint16_t(tree.size()));
  std::string file = bytes(s) + tree;
  home.write("KZ_INIT1.DAT", file);

  loadSettings(shell, std::nullopt);
  EXPECT_EQ(shell.run.homeDir, "C:\\");
  EXPECT_FALSE(shell.run.rebuildTree);
  EXPECT_EQ(shell.window(kFilesWindow).currentIndex, 300);
  EXPECT_EQ(shell.window(kFilesWindow).cursorRow, 12);
  EXPECT_EQ(shell.window(kDirectoryTreeWindow).itemCount, 2);
  saveSettings(shell);
  EXPECT_EQ(home.read("KZ_INIT1.DAT"), file);
}

TEST_F(SettingsFileTest, FirstRunStartsAtTheHomeRootAndIsClearedOnSave) {
  settings::SettingsBlock s = settings::initialSettings();
  settings::applyMonitorChoice(s, 'C');
  auto tree = settings::initialTreeBlock();
  home.write("KZ_INIT1.DAT", bytes(s) + std::string(tree.begin(), tree.end()));

  loadSettings(shell, "1");
  EXPECT_TRUE(shell.run.rebuildTree);
  EXPECT_EQ(shell.settings.currentPath(), "C:\\");
  EXPECT_EQ(shell.settings.targetDirectory(), "C:\\");
  EXPECT_EQ(shell.settings.safetyMarker(), ' ');
  EXPECT_EQ(shell.settings.currentWindow(), kToolsOnPageWindow);
  saveSettings(shell);
  std::string saved = home.read("KZ_INIT1.DAT");
  // Stops the test before a file too short for offset 0x3B0 is indexed.
  ASSERT_GE(saved.size(), settings::kSettingsSize);
  EXPECT_EQ(saved[0x3B0], 0);
}

TEST_F(SettingsFileTest, AForeignDriveWritesTheSecondFile) {
  settings::SettingsBlock s = settings::initialSettings();
  s.setFirstRun(false);
  s.setCurrentPath("C:\\");
  auto tree = settings::initialTreeBlock();
  home.write("KZ_INIT1.DAT", bytes(s) + std::string(tree.begin(), tree.end()));
  loadSettings(shell, std::nullopt);
  shell.settings.setCurrentPath("D:\\");
  saveSettings(shell);
  // The save itself changes the digit, following the drive of the current path.
  EXPECT_EQ(shell.run.initDigit, '2');
  ASSERT_TRUE(home.exists("KZ_INIT2.DAT"));
  EXPECT_EQ(home.read("KZ_INIT2.DAT").substr(0x122, 3), "D:\\");
  EXPECT_EQ(home.read("KZ_INIT1.DAT").substr(0x122, 3), "C:\\") << "the home file is untouched";
}

TEST_F(SettingsFileTest, MissingOrShortFilesAreRefused) {
  console.pushKey(input::key::Enter);
  EXPECT_THROW(loadSettings(shell, "2"), FatalExit);
  EXPECT_EQ(console.display.frame().readText(9, 24, 31), "file: KZ_INIT2.DAT (File was   ");

  // The settings block reaches past offset 0x47B (1147), so 1000 bytes cannot fill it.
  home.write("KZ_INIT1.DAT", std::string(1000, '\0'));
  console.pushKey(input::key::Enter);
  EXPECT_THROW(loadSettings(shell, "1"), FatalExit);
  EXPECT_EQ(console.display.frame().readText(9, 24, 31), "file: KZ_INIT1.DAT ( Unknown   ");
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheLastGoodFile) {
  settings::SettingsBlock s = settings::initialSettings();
  s.setFirstRun(false);
  s.setCurrentPath("C:\\");
  auto tree = settings::initialTreeBlock();
  const std::string file = bytes(s) + std::string(tree.begin(), tree.end());
  home.write("KZ_INIT1.DAT", file);
  loadSettings(shell, std::nullopt);
  // A folder where the new file would be written makes the save fail.
  std::filesystem::create_directory(home.host("KZ_INIT1.NEW"));
  console.pushKey(input::key::Enter);
  EXPECT_THROW(saveSettings(shell), FatalExit);
  EXPECT_EQ(console.display.frame().readText(9, 24, 31), "file: KZ_INIT1.DAT ( Access    ");
  EXPECT_EQ(home.read("KZ_INIT1.DAT"), file);
  std::filesystem::remove(home.host("KZ_INIT1.NEW"));
  saveSettings(shell);
  EXPECT_FALSE(home.exists("KZ_INIT1.NEW"));
  // 18 is the count word and one 16-byte record.
  EXPECT_EQ(home.read("KZ_INIT1.DAT").size(), settings::kSettingsSize + 18);
}

TEST_F(SettingsFileTest, ShortTreeBlockKeepsTheWholeRecords) {
  settings::SettingsBlock s = settings::initialSettings();
  s.setFirstRun(false);
  s.setCurrentPath("C:\\");
  std::string tree = treeBlock({std::string_view("0.C:\\\0", 6), "1-ONE", "1-TWO"});
  s.setTreeBlockSize(uint16_t(tree.size()));
  // The count and the size field announce three records, but the file ends after the count word,
  // one whole record and 10 bytes of the second, so one item remains.
  home.write("KZ_INIT1.DAT", bytes(s) + tree.substr(0, 2 + 16 + 10));
  loadSettings(shell, std::nullopt);
  EXPECT_EQ(shell.window(kDirectoryTreeWindow).itemCount, 1);
}

TEST(HomeDir, IsTheProgramsFolderInUpperCase) {
  EXPECT_EQ(homeDirOf("C:\\tools\\KZ_MAIN.EXE"), "C:\\TOOLS\\");
  EXPECT_EQ(homeDirOf("d:KZ_MAIN"), "D:");
}

}  // namespace
}  // namespace core
