// Tests for compressing the tools, pages and jobs files through their .BAK copies.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "shell/core/fatal_error.h"
#include "shell/core/record_file.h"
#include "shell/core/test_shell.h"

namespace core {
namespace {

struct CompressTest : ::testing::Test, testing::TestShell {
  CompressTest() { settings::applyMonitorChoice(shell.settings, 'C'); }
};

TEST_F(CompressTest, DropsDeletedRecordsWithTheirLinesAndKeepsTheBackup) {
  struct Case {
    char letter;
    std::string_view file;
    std::string_view backup;
    bool keptOpen;  // the pages and tools files are read through their open handle
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {'T', "KZ_TOOLS.DAT", "KZ_TOOLS.BAK", true,
       "\x01T\xFE" "ALPHA\r\n" "1Dfirst\r\n" "\x01 \xFE" "BETA\r\n" "1Dgone\r\n" "1Cgone too\r\n"
       "\x01T\xFE" "GAMMA\r\n" "1Dthird\r\n",
       "\x01T\xFE" "ALPHA\r\n" "1Dfirst\r\n" "\x01T\xFE" "GAMMA\r\n" "1Dthird\r\n"},
      {'T', "KZ_TOOLS.DAT", "KZ_TOOLS.BAK", true,
       "\x01 \xFE" "ONLY\r\n" "1Dx\r\n", ""},
      {'P', "KZ_PAGES.DAT", "KZ_PAGES.BAK", true,
       " \xFE" "OLD     ,\x01\r\n" "AOld_tool\r\n" "P\xFE" "MAIN    ,\x01\r\n" "BMain_tool\r\n",
       "P\xFE" "MAIN    ,\x01\r\n" "BMain_tool\r\n"},
      // Job headers are fixed blocks whose key may hold a CR (noon) and an LF (minute 9); the
      // leading line and bytes that are no job stay.
      {'S', "KZ_JOBS!.DAT", "KZ_JOBS!.BAK", false,
       "Job list\r\n" " \xFE\x60\x07\x01\x0D\x0A" "IR\x01\x02\r\n" "R\xFEgone\r\n" "damaged\r\n"
       "S\xFE\x60\x07\x01\x0D\x0A" "IR\x01\x02\r\n" "R\xFEnoon\r\n"
       " \xFE\x60\x07\x02\x01\x01" "IT\x01\x02\r\n" "S\xFE\x60\x07\x03\x01\x01" "IT\x01\x02\r\n",
       "Job list\r\n" "damaged\r\n" "S\xFE\x60\x07\x01\x0D\x0A" "IR\x01\x02\r\n" "R\xFEnoon\r\n"
       "S\xFE\x60\x07\x03\x01\x01" "IT\x01\x02\r\n"},
  };
  for (const Case& c : cases) {
    home.write(c.file, c.before);
    dos::Handle handle = c.keptOpen ? openSystemFile(shell, c.file, dos::Access::ReadWrite) : -1;
    compressFile(shell, c.letter, c.keptOpen ? &handle : nullptr);
    EXPECT_EQ(home.read(c.file), c.after) << c.file;
    EXPECT_EQ(home.read(c.backup), c.before) << c.file;
    EXPECT_FALSE(home.exists("KZ_JOBS!.NEW"));
    EXPECT_TRUE(shell.files.fileBeingCompressed.empty());
    if (!c.keptOpen) continue;
    EXPECT_GE(handle, 0);
    closeFile(handle);
  }
}

TEST_F(CompressTest, RenameFailureKeepsTheOldFileAndGoesOn) {
  const std::string tools = "\x01T\xFE" "A\r\n" "\x01 \xFE" "B\r\n";
  home.write("KZ_TOOLS.DAT", tools);
  // A folder in the backup's place can be neither deleted as a file nor renamed onto.
  std::filesystem::create_directory(home.host("KZ_TOOLS.BAK"));
  dos::Handle toolsFile = openSystemFile(shell, "KZ_TOOLS.DAT", dos::Access::ReadWrite);
  console.pushKey(input::key::Enter);
  std::string shown;  // the terminal's box row when the answer came
  input::setKeyFilter([&](const input::KeyEvent&) {
    shown = console.display.frame().readText(8, 24, 31);
    return true;
  });
  compressFile(shell, 'T', &toolsFile);
  input::setKeyFilter(nullptr);
  EXPECT_EQ(shown, "Attempt to compress one of the ");
  EXPECT_EQ(home.read("KZ_TOOLS.DAT"), tools);
  ASSERT_GE(toolsFile, 0);
  // The reopened handle reads the file.
  seekStart(shell, toolsFile);
  ASSERT_TRUE(readLine(shell, toolsFile));
  EXPECT_EQ(lastLine(shell), "\x01T\xFE" "A");

  // The jobs file, written beside, is left as it was too, with nothing beside it.
  const std::string jobs = "Job list\r\n" " \xFE\x60\x07\x01\x01\x01" "IR\x01\x02\r\n" "R\xFEgone\r\n";
  home.write("KZ_JOBS!.DAT", jobs);
  std::filesystem::create_directory(home.host("KZ_JOBS!.BAK"));
  console.pushKey(input::key::Enter);
  shown.clear();
  input::setKeyFilter([&](const input::KeyEvent&) {
    shown = console.display.frame().readText(8, 24, 31);
    return true;
  });
  compressFile(shell, 'S');
  input::setKeyFilter(nullptr);
  EXPECT_EQ(console.input.pending(), 0u);  // the box took its key
  EXPECT_EQ(shown, "Attempt to compress one of the ");
  EXPECT_EQ(home.read("KZ_JOBS!.DAT"), jobs);
  EXPECT_FALSE(home.exists("KZ_JOBS!.NEW"));
  EXPECT_TRUE(shell.files.fileBeingCompressed.empty());
}

}  // namespace
}  // namespace core
