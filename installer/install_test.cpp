// The installer driven on the headless console against temporary drives.
#include "installer/install.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "installer/distribution_files.h"
#include "installer/start_batch.h"
#include "platform/dos/dos.h"
#include "platform/pc/headless_console.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using input::KeyCode;
namespace key = input::key;

constexpr std::array<uint8_t, 18> kColourSet = {0x1F, 0x1C, 0x3F, 0x5F, 0x8F, 0x0F, 0x75, 0x03, 0x1F,
                                                0x1F, 0x0B, 0xF0, 0x8F, 0x70, 0x20, 0x0A, 0x00, 0x07};
constexpr std::array<uint8_t, 18> kGreySet = {0xF0, 0x1F, 0xE2, 0x1F, 0x30, 0xF0, 0x60, 0x70, 0x0F,
                                              0x70, 0x0F, 0x0F, 0x1F, 0x07, 0xF0, 0xB0, 0xFF, 0x0F};
// Also expected for keys other than C and G, such as X or 5.
constexpr std::array<uint8_t, 18> kMonoSet = {0x8F, 0xF8, 0x87, 0xF0, 0xFF, 0xF9, 0xF0, 0xF1, 0xF1,
                                              0xF9, 0x89, 0xF0, 0xF8, 0x8F, 0xF0, 0xF0, 0x80, 0x1F};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readHost(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeHost(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Drives C and D on empty folders, the distribution on E with one small file per source.
class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: the same case may run at the same time in another build.
    std::string folder = (fs::temp_directory_path() / "vortalix_install.XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in folder, so root_ can be set only after the
    // call.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    root_ = folder;
    for (const char* d : {"c", "d", "dist"}) fs::create_directories(root_ / d);
    // Each source carries its target's name as contents, so a file copied under the wrong name
    // shows up in the comparison.
    for (std::string_view target : kDistributionFiles) {
      writeHost(dist(sourceNameOf(target)), "contents of " + std::string(target) + "\r\n");
    }
    writeHost(dist("install.exe"), "installer");
    // The one source given an execute bit; the default install checks that its copy has the bit
    // and that the copy of a text file does not.
    fs::permissions(dist("kz_main.kz_"), fs::perms::owner_exec, fs::perm_options::add);
    std::string drives = "C=" + (root_ / "c").string() + ";D=" + (root_ / "d").string() +
                         ";E=" + (root_ / "dist").string();
    ::setenv("DOS_DRIVES", drives.c_str(), 1);
    dos::resetForTests();
    // runInstall looks for the sources in the folder of this path, which drive E stands for.
    dos::setProgramPath(dist("install.exe").string());
    dos::selectDrive(4);
    dos::changeDirectory("E:\\");
  }
  void TearDown() override { fs::remove_all(root_); }

  // dist names a file among the sources, c one on drive C. Both take host names, which are
  // lower-case: the directory C:\VORTALIX is found as c("vortalix").
  fs::path dist(std::string_view name) const { return root_ / "dist" / std::string(name); }
  fs::path c(std::string_view rel) const { return root_ / "c" / std::string(rel); }

  // Runs the installer with the monitor key, the kind key, a directory (nullptr keeps the
  // default) and then the given extra keys.
  void install(char monitor, char kind, const char* dir, std::string_view answers = "") {
    console_.pushText(std::string(1, monitor));
    console_.pushText(std::string(1, kind));
    if (dir != nullptr) {
      // Home and Ctrl-End empty the field of the default directory before dir is typed.
      console_.pushKey(key::Home);
      console_.pushKey(key::CtrlEnd);
      console_.pushText(dir);
    }
    console_.pushKey(key::Enter);
    console_.pushText(answers);
    EXPECT_EQ(runInstall(), 0);
  }

  // Looks at the screen as it stands, row by row: text that has scrolled off or runs over a row's
  // end is not found.
  bool screenShows(std::string_view text) {
    for (int r = 0; r < 25; ++r) {
      if (console_.rowText(r).find(text) != std::string::npos) return true;
    }
    return false;
  }

  fs::path root_;
  // One console serves all runs of a case. Each run starts by clearing the page, so a message from
  // the run before cannot satisfy a check.
  pc::HeadlessConsole console_;
};

std::string bytesOf(const std::array<uint8_t, 18>& colours) { return {colours.begin(), colours.end()}; }

TEST_F(InstallTest, DefaultFullInstallWritesEveryFileExactly) {
  install('C', 'F', nullptr);
  EXPECT_TRUE(screenShows("Installation completed!"));
  EXPECT_TRUE(screenShows("To start VORTALIX, simply run the ZEPH.BAT file."));
  // Sixteen files two rows apart scroll the page: the ending sits above the bottom row,
  // with the cursor two rows under its last line.
  EXPECT_EQ(console_.rowText(17).substr(0, 25), "  Installation completed!");
  // Output sticks at row 23 once the page scrolls. After the completion line the text goes down by
  // 1, 2 and 1 rows and the cursor by 2 more, which lifts that line from 23 to 17 and this one,
  // moved by the last step alone, to 21.
  EXPECT_EQ(console_.rowText(21).substr(0, 68),
            "        1. Set the FILES command to at least 15 files. e.g. FILES=15");
  EXPECT_EQ(console_.rowText(24), std::string(80, ' '));
  EXPECT_EQ(console_.video().cursorRow(), 23);
  EXPECT_TRUE(console_.video().cursorVisible());

  for (std::string_view target : kDistributionFiles) {
    EXPECT_EQ(readHost(c("vortalix") / std::string(target)), "contents of " + std::string(target) + "\r\n");
  }
  // A program stays runnable; a text file does not become so.
  EXPECT_NE(fs::status(c("vortalix/kz_main.exe")).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(fs::status(c("vortalix/hello.txt")).permissions() & fs::perms::owner_exec, fs::perms::none);
  // The copy keeps the source's date and time.
  dos::FindData src, dst;
  ASSERT_EQ(dos::findFirst("E:\\HELLO.KZ_", 0, src), dos::Error::None);
  ASSERT_EQ(dos::findFirst("C:\\VORTALIX\\HELLO.TXT", 0, dst), dos::Error::None);
  EXPECT_EQ(src.date, dst.date);
  EXPECT_EQ(src.time, dst.time);

  // The texts themselves are checked line by line in start_batch_test.
  EXPECT_EQ(readHost(c("vortalix/zeph.bat")), zephBat("C:\\VORTALIX"));
  EXPECT_EQ(readHost(c("vortalix/zephx.bat")), zephxBat("C:\\VORTALIX"));

  EXPECT_EQ(readHost(c("vortalix/kz_init1.dat")).size(), 1212u);
  EXPECT_EQ(readHost(c("vortalix/kz_todo.dat")), "");
  EXPECT_EQ(readHost(c("vortalix/kz_stack.dat")), std::string(1, '\0'));
}

// Every byte of a fresh settings file: the fields with an initial value, zeros elsewhere,
// then the tree block with its one root record.
TEST_F(InstallTest, SettingsFileHoldsTheInitialValuesOfEveryField) {
  install('C', 'F', nullptr);
  std::string init = readHost(c("vortalix/kz_init1.dat"));
  // Stops here on a wrong size, because the loop at the end indexes init by the length of
  // expected.
  ASSERT_EQ(init.size(), 1212u);
  std::string expected(1212, '\0');
  auto put = [&](size_t offset, std::string_view bytes) { expected.replace(offset, bytes.size(), bytes); };
  using namespace std::string_view_literals;
  put(0x000, "*F^1:Page_List     *F^2:Help_Page     *F^3:Undefined     *F^4:Undefined     "
             "^? ^<^e^s^c^>!*F^5:Undefined     *F^6:Undefined     *F^7:Undefined     "
             "*F^8:Undefined     unfree~ze");
  put(0x0B0, "Page List     Help Page     ");
  put(0x120, "0.");
  put(0x164, "*.*");
  put(0x171, "\x02");
  // The sv suffix gives the literal its full length; as a plain string it would end at the first
  // zero byte and put one byte instead of twelve.
  put(0x391, "\x01\x00\x05\x01\x00\x05\x01\x00\x05\x0B\x00\x0F"sv);
  // 0x39E is 926 and 0x3B2 is 946; between them 0x3B1, or 945, holds the scheme letter. The
  // monitor key test uses the same places in decimal.
  put(0x39E, bytesOf(kColourSet));
  put(0x3B0, "\x01");
  put(0x3B1, "C");
  put(0x3B2, bytesOf(kColourSet));
  put(0x3C5, "S\xFE");
  put(0x3D2, "\x05");
  put(0x3D5, "P\xFE\0\0\0\0\0\0\0\0,\0\r\n"sv);
  put(0x3E6, "\x01");
  put(0x3F2, "A");
  put(0x3F4, "\x0C");
  put(0x3FC, "\x01");
  put(0x441, "\xFF");
  put(0x445, "25");
  put(0x47C, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  put(0x496, "a");
  put(0x497, "\x01\x00\x01\x00\x00\x00\x01\x01\x01\x01\x01\x01\x01\x01"sv);
  put(0x4A5, "\x40\x01\x64\x00"sv);
  put(0x4A9, "\x01");
  put(0x4AA, "\x10\x00"sv);
  // The tree block begins at 1196. The literal is split in two because a hex escape takes in every
  // hex digit after it, and the character 0 would be lost in \x00.
  put(1196, "\x01\x00" "0 C:\\"sv);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(uint8_t(init[i]), uint8_t(expected[i])) << "offset 0x" << std::hex << i;
  }
}

// Lower-case keys must give the upper-case letter. Keys outside the three offered are accepted: x
// is stored as X and gets the monochrome colours.
TEST_F(InstallTest, MonitorKeyChoosesTheSchemeLetterAndColours) {
  struct Case {
    char key;
    char letter;
    const std::array<uint8_t, 18>* colours;
  } cases[] = {{'c', 'C', &kColourSet}, {'G', 'G', &kGreySet}, {'g', 'G', &kGreySet},
               {'M', 'M', &kMonoSet},   {'x', 'X', &kMonoSet}, {'5', '5', &kMonoSet}};
  for (const Case& k : cases) {
    // An upgrade, because from the second pass on a full installation would ask about each
    // existing file and find no answers queued.
    install(k.key, 'U', nullptr);
    std::string init = readHost(c("vortalix/kz_init1.dat"));
    ASSERT_EQ(init.size(), 1212u) << k.key;
    EXPECT_EQ(init[945], k.letter);
    EXPECT_EQ(init.substr(926, 18), bytesOf(*k.colours)) << k.key;
    EXPECT_EQ(init.substr(946, 18), bytesOf(*k.colours)) << k.key;
  }
}

// The third name shows that trailing blanks do not count towards the length. The folders stay
// empty because the refusal comes before the target directory is entered or created.
TEST_F(InstallTest, RootDirectoriesAreRefused) {
  for (const char* dir : {"C:\\", "D:", "c:\\  "}) {
    install('C', 'F', dir);
    EXPECT_TRUE(screenShows("VORTALIX should not be installed in the root directory of a drive.")) << dir;
    EXPECT_TRUE(screenShows("Make a subdirectory and install VORTALIX in it!"));
    EXPECT_TRUE(fs::is_empty(root_ / "c")) << dir;
    EXPECT_TRUE(fs::is_empty(root_ / "d")) << dir;
  }
  // The shortest path that passes: four characters, one more than the limit.
  install('C', 'F', "C:\\A");
  EXPECT_TRUE(screenShows("Installation completed!"));
  EXPECT_TRUE(fs::exists(c("a/zeph.bat")));
}

TEST_F(InstallTest, TrailingBackslashIsDroppedInTheBatchFiles) {
  // The parent must exist beforehand, since the installer creates just the last directory of a
  // path.
  fs::create_directories(root_ / "d" / "util");
  install('C', 'F', "d:\\UTIL\\SHELL\\");
  EXPECT_TRUE(screenShows("Installation completed!"));
  std::string zephx = readHost(root_ / "d" / "util" / "shell" / "zephx.bat");
  // A backslash left on the directory would show here as two before kz_main.exe.
  EXPECT_NE(zephx.find("\r\nD:\\UTIL\\SHELL\\kz_main.exe %0\r\n"), std::string::npos) << zephx;
}

TEST_F(InstallTest, FullInstallOverAnOldOneAsksForEachFile) {
  install('C', 'F', nullptr);
  for (std::string_view target : kDistributionFiles) {
    writeHost(c("vortalix") / std::string(target), "user's own");
  }
  // Y for every file but the fifth (hello.txt).
  std::string answers = "yyyynyyyyyyyyyyy";
  // replaceExisting takes one letter per file in copy order, so a missing or extra question would
  // shift the n to another file.
  install('C', 'F', nullptr, answers);
  EXPECT_TRUE(screenShows("Installation completed!"));
  for (size_t i = 0; i < kDistributionFiles.size(); ++i) {
    std::string want = i == 4 ? "user's own" : "contents of " + std::string(kDistributionFiles[i]) + "\r\n";
    EXPECT_EQ(readHost(c("vortalix") / std::string(kDistributionFiles[i])), want) << kDistributionFiles[i];
  }
}

TEST_F(InstallTest, UpgradeReplacesThirteenFilesWithoutAskingAndKeepsTheUsersData) {
  install('C', 'F', nullptr);
  for (std::string_view target : kDistributionFiles) {
    writeHost(c("vortalix") / std::string(target), "user's own");
  }
  writeHost(c("vortalix/kz_todo.dat"), "todo items");
  writeHost(c("vortalix/kz_stack.dat"), "old stack");
  // No answers: a question would wait for keys that never come.
  install('M', 'U', nullptr);
  EXPECT_TRUE(screenShows("Installation completed!"));
  EXPECT_FALSE(screenShows("Above file already exists."));
  for (size_t i = 0; i < kDistributionFiles.size(); ++i) {
    // Thirteen is kUpgradeFileCount; the last three, kz_pages.dat, kz_tools.dat and kz_jobs!.dat,
    // belong to the user after the first installation.
    std::string want = i < 13 ? "contents of " + std::string(kDistributionFiles[i]) + "\r\n" : "user's own";
    EXPECT_EQ(readHost(c("vortalix") / std::string(kDistributionFiles[i])), want) << kDistributionFiles[i];
  }
  EXPECT_EQ(readHost(c("vortalix/kz_todo.dat")), "todo items");
  EXPECT_EQ(readHost(c("vortalix/kz_stack.dat")), std::string(1, '\0'));
  EXPECT_EQ(readHost(c("vortalix/kz_init1.dat"))[945], 'M');
}

TEST_F(InstallTest, MissingSourceStopsTheCopyAndKeepsTheEarlierFiles) {
  // zephview.exe has index 7 in copy order, so indices 0 to 6 are copied and nothing from 7 on.
  fs::remove(dist("zephview.kz_"));
  install('C', 'F', nullptr);
  EXPECT_TRUE(screenShows("Error occurred while copying above file. Copy failed."));
  EXPECT_TRUE(screenShows("(Source file, with .KZ_ extension, may be missing.)"));
  EXPECT_TRUE(screenShows("Installation could not be completed due to one or more errors!"));
  EXPECT_FALSE(screenShows("Installation completed!"));
  for (size_t i = 0; i < kDistributionFiles.size(); ++i) {
    EXPECT_EQ(fs::exists(c("vortalix") / std::string(kDistributionFiles[i])), i < 7) << kDistributionFiles[i];
  }
  for (const char* name : {"kz_init1.dat", "kz_todo.dat", "kz_stack.dat", "zeph.bat", "zephx.bat"}) {
    EXPECT_FALSE(fs::exists(c("vortalix") / name)) << name;
  }
}

TEST_F(InstallTest, FileThatCannotBeCreatedEndsWithItsMessage) {
  struct Case {
    const char* readOnly;
    const char* message;
    const char* notWritten;
  } cases[] = {
      {"kz_stack.dat", "Attempt to create file KZ_INIT1.DAT, KZ_TODO.DAT or KZ_STACK.DAT failed.", "zeph.bat"},
      {"zephx.bat", "Attempt to create batch files ZEPH.BAT & ZEPHX.BAT failed.", nullptr},
  };
  for (const Case& k : cases) {
    fs::remove_all(c("vortalix"));
    fs::create_directories(c("vortalix"));
    writeHost(c("vortalix") / k.readOnly, "old");
    // These permissions replace the old ones and so take away the owner's write permission, which
    // is what makes writing the file fail.
    fs::permissions(c("vortalix") / k.readOnly, fs::perms::owner_read | fs::perms::group_read);
    install('C', 'U', nullptr);
    EXPECT_TRUE(screenShows(k.message)) << k.readOnly;
    EXPECT_TRUE(screenShows("Installation could not be completed due to one or more errors!")) << k.readOnly;
    EXPECT_FALSE(screenShows("Installation completed!")) << k.readOnly;
    EXPECT_EQ(readHost(c("vortalix") / k.readOnly), "old");
    // kz_stack.dat is the last data file, so with it read-only the batch files are not reached.
    // zeph.bat is written before zephx.bat, hence no such check in the second case.
    if (k.notWritten != nullptr) {
      EXPECT_FALSE(fs::exists(c("vortalix") / k.notWritten)) << k.readOnly;
    }
    fs::permissions(c("vortalix") / k.readOnly, fs::perms::owner_write, fs::perm_options::add);
  }
}

TEST_F(InstallTest, UnusableDirectoryGivesTheDriveMessageAndWritesNothing) {
  // In order: no drive, a wildcard, a blank within the name, an unknown drive and a parent that
  // does not exist. All are longer than three characters, so they get past the root check.
  for (const char* dir : {"VORTALIX\\X", "C:\\VOR*TAL", "C:\\A B", "Q:\\VORTALIX", "C:\\NO\\SUCH\\DIR"}) {
    install('C', 'F', dir);
    EXPECT_EQ(console_.rowText(13).substr(2, 62),
              "Drive invalid, not-ready, or path to directory does not exist.") << dir;
    EXPECT_TRUE(screenShows("Installation could not be completed due to one or more errors!")) << dir;
    EXPECT_TRUE(fs::is_empty(root_ / "c")) << dir;
    EXPECT_TRUE(fs::is_empty(root_ / "d")) << dir;
  }
}

TEST_F(InstallTest, DialoguePagesAreBlueWithTheirHeadings) {
  // No directory keys are queued, as X ends the dialogue before that question.
  console_.pushText("C");
  console_.pushText("X");
  EXPECT_EQ(runInstall(), 0);
  EXPECT_EQ(console_.rowText(3).substr(0, 27), "  Installation of VORTALIX:");
  EXPECT_EQ(console_.rowText(4).substr(2, 25), std::string(25, '-'));
  EXPECT_EQ(console_.rowText(6).substr(2, 46), "Is your monito color, greyscale or monochrome?");
  EXPECT_EQ(console_.rowText(7).substr(2, 51), "Enter C (color), G (greyscale) or M (monochrome)...");
  EXPECT_EQ(console_.rowText(8).substr(2, 66),
            "Do you want to run a FULL installation or an UPGRADE Installation?");
  EXPECT_EQ(console_.rowText(10).substr(2, 44), "Enter F (full) or U (upgrade) or X (exit)...");
  for (int r = 0; r < 25; ++r) {
    // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
    for (int col = 0; col < 80; ++col) ASSERT_EQ(console_.video().attrAt(r, col), 0x1F) << r << "," << col;
  }
  EXPECT_TRUE(fs::is_empty(root_ / "c"));
}

}  // namespace
}  // namespace installer
