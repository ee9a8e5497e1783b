// Tests for compressing the tools, pages and jobs files through their .BAK copies.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input/console.h"
#include "platform/input/timer.h"
#include "shell/core/fatal_error.h"
#include "shell/core/record_file.h"
#include "shell/core/test_shell.h"

namespace core {
namespace {

struct CompressTest : ::testing::Test, testing::TestShell {
  CompressTest() { applyMonitorChoice(shell.settings, 'C'); }
};

TEST_F(CompressTest, DropsDeletedRecordsWithTheirLinesAndKeepsTheBackup) {
  struct Case {
    char letter;
    std::string_view file;
    std::string_view backup;
    dos::Handle RecordFiles::*handle;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {'T', "KZ_TOOLS.DAT", "KZ_TOOLS.BAK", &RecordFiles::tools,
       "\x01T\xFE" "ALPHA\r\n" "1Dfirst\r\n" "\x01 \xFE" "BETA\r\n" "1Dgone\r\n" "1Cgone too\r\n"
       "\x01T\xFE" "GAMMA\r\n" "1Dthird\r\n",
       "\x01T\xFE" "ALPHA\r\n" "1Dfirst\r\n" "\x01T\xFE" "GAMMA\r\n" "1Dthird\r\n"},
      {'T', "KZ_TOOLS.DAT", "KZ_TOOLS.BAK", &RecordFiles::tools,
       "\x01 \xFE" "ONLY\r\n" "1Dx\r\n", ""},
      {'P', "KZ_PAGES.DAT", "KZ_PAGES.BAK", &RecordFiles::pages,
       " \xFE" "OLD     ,\x01\r\n" "AOld_tool\r\n" "P\xFE" "MAIN    ,\x01\r\n" "BMain_tool\r\n",
       "P\xFE" "MAIN    ,\x01\r\n" "BMain_tool\r\n"},
  };
  for (const Case& c : cases) {
    home.write(c.file, c.before);
    shell.files.*c.handle = openSystemFile(shell, c.file, dos::Access::ReadWrite);
    compressFile(shell, c.letter);
    EXPECT_EQ(home.read(c.file), c.after) << c.file;
    EXPECT_EQ(home.read(c.backup), c.before) << c.file;
    EXPECT_GE(shell.files.*c.handle, 0);
    EXPECT_TRUE(shell.files.fileBeingCompressed.empty());
    closeFile(shell.files.*c.handle);
  }
}

TEST_F(CompressTest, RenameFailureKeepsTheOldFileAndGoesOn) {
  const std::string tools = "\x01T\xFE" "A\r\n" "\x01 \xFE" "B\r\n";
  home.write("KZ_TOOLS.DAT", tools);
  // A folder in the backup's place can be neither deleted as a file nor renamed onto.
  std::filesystem::create_directory(home.host("KZ_TOOLS.BAK"));
  shell.files.tools = openSystemFile(shell, "KZ_TOOLS.DAT", dos::Access::ReadWrite);
  console.pushKey(input::key::Enter);
  std::string shown;  // the terminal's box row when the answer came
  input::setKeyFilter([&](const input::KeyEvent&) {
    shown = console.display.frame().readText(8, 24, 31);
    return true;
  });
  compressFile(shell, 'T');
  input::setKeyFilter(nullptr);
  EXPECT_EQ(shown, "Attempt to compress one of the ");
  EXPECT_EQ(home.read("KZ_TOOLS.DAT"), tools);
  ASSERT_GE(shell.files.tools, 0);
  // The reopened handle reads the file.
  seekStart(shell, shell.files.tools);
  ASSERT_TRUE(readLine(shell, shell.files.tools));
  EXPECT_EQ(lastLine(shell), "\x01T\xFE" "A");
}

}  // namespace
}  // namespace core
