// Tests for the record-file layer: line pieces, Ctrl+Z, record search across chunks, fatal texts.
#include "shell/core/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/dos/file_faults.h"

#include "platform/pc/headless_console.h"
#include "shell/core/fatal_error.h"
#include "shell/core/test_shell.h"

namespace core {
namespace {

// Checks the record-file layer on files in a test home, with a headless console for keys and
// screen. Some tests write a file through the fixture's open and read it back; others provoke a
// missing file, a full disk or too little memory and look at the message, the result or the file
// left behind. A fatal end shows up as a FatalExit exception.
struct RecordFileTest : ::testing::Test, testing::TestShell {
  RecordFileTest() { settings::applyMonitorChoice(shell.settings, 'C'); }
  dos::Handle open(std::string_view name, std::string_view bytes) {
    home.write(name, bytes);
    return openSystemFile(shell, name, dos::Access::ReadWrite);
  }
};

TEST_F(RecordFileTest, ReadLineSplitsLongLinesAndStopsAtCtrlZ) {
  std::string text = std::string(600, 'x') + "\r\nshort\rnext\r\n\x1A";
  dos::Handle h = open("LINES.DAT", text);
  std::vector<size_t> lengths;
  while (std::optional<size_t> n = readLine(shell, h)) lengths.push_back(*n);
  // 600 x come as 500 and 100, a bare CR ends "short" just as CR LF ends "next", and the lone
  // Ctrl+Z is the end of the file.
  EXPECT_EQ(lengths, (std::vector<size_t>{500, 100, 5, 4}));
  closeFile(h);

  h = open("TAIL.DAT", "last\x1A");
  ASSERT_EQ(readLine(shell, h), 4u);
  EXPECT_EQ(lastLine(shell), "last");
  EXPECT_FALSE(readLine(shell, h));
  closeFile(h);
}

TEST_F(RecordFileTest, FindRecordIgnoresCaseAndGivesExactPositionsAcrossChunks) {
  // Keys at chunk borders of the 64 KB buffer, and beyond 128 KB.
  const uint32_t offsets[] = {10, 65534, 65535, 65536, 131070, 131075, 200000};
  // With a 9-byte key the second chunk starts at 65536 - 8 = 65528, so the key at 65534, cut by
  // the first border, is found there at index 6.
  for (uint32_t at : offsets) {
    std::string body(210000, '.');
    std::string record = std::string("T\xFEMy_Tool  ") + "\r\n";
    body.replace(at, record.size(), record);
    dos::Handle h = open("KZ_TOOLS.DAT", body);
    shell.files.filePos = 0;
    std::optional<std::string_view> line = findRecord(shell, h, "t\xFEmy_TOOL");
    ASSERT_TRUE(line) << at;
    EXPECT_EQ(*line, "T\xFEMy_Tool  ") << at;
    EXPECT_EQ(shell.files.filePos, at + 11) << at;
    // This search starts at the CR behind the record, and only dots follow.
    EXPECT_FALSE(findRecord(shell, h, "T\xFEMY_TOOL")) << at;
    EXPECT_EQ(shell.files.filePos, at + 11) << "a miss keeps the position";
    closeFile(h);
  }
}

TEST(SystemFileMessage, NamesTheFileAndTheError) {
  struct Case {
    dos::Error error;
    std::string_view name;
  };
  // DiskFull has no wording of its own and shows as the unknown error. Each text is padded to 19
  // characters.
  const Case cases[] = {
      {dos::Error::FileNotFound, "File was not found "}, {dos::Error::PathNotFound, "File was not found "},
      {dos::Error::TooManyOpenFiles, "Too many files open"}, {dos::Error::AccessDenied, " Access was denied "},
      {dos::Error::InvalidHandle, "Invalid handle used"},  {dos::Error::DiskFull, " Unknown error     "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(systemFileMessage("KZ_TOOLS.DAT", c.error),
              "Error occurred on the system file: KZ_TOOLS.DAT (" + std::string(c.name) +
                  ")!  Program will terminate.");
}

TEST_F(RecordFileTest, MissingSystemFileShowsTheMessageAndTerminates) {
  // Queued ahead, as the message box waits for a key before the shell ends.
  console.pushKey(input::key::Enter);
  EXPECT_THROW(openSystemFile(shell, "KZ_TOOLS.DAT", dos::Access::ReadWrite), FatalExit);
  // The box is restored on its way out; its last frame showed the message.
  EXPECT_EQ(console.display.frame().readText(8, 24, 31), "Error occurred on the system   ");
  EXPECT_EQ(console.display.frame().readText(9, 24, 31), "file: KZ_TOOLS.DAT (File was   ");

  // The flag is good for one failure: it yields -1 instead of the message and is used up.
  shell.files.toleratedOpenFailure = true;
  EXPECT_EQ(openSystemFile(shell, "KZ_TOOLS.DAT", dos::Access::ReadWrite), -1);
  EXPECT_FALSE(shell.files.toleratedOpenFailure);
}

TEST_F(RecordFileTest, ReplacingWritesBesideAndLeavesTheOldFileOnAFullDisk) {
  home.write("KZ_TODO.DAT", "1\told\r\n");
  struct stat before{}, after{};
  ASSERT_EQ(::stat(home.find("KZ_TODO.DAT").c_str(), &before), 0);
  // The same bytes: nothing is written.
  EXPECT_EQ(tryReplaceSystemFile(shell, "KZ_TODO.DAT", {"1\t", "old\r\n"}), dos::Error::None);
  ASSERT_EQ(::stat(home.find("KZ_TODO.DAT").c_str(), &after), 0);
  // A replacement would bring in another file, and with it another inode.
  EXPECT_EQ(after.st_ino, before.st_ino);
  // A full disk: the old file stays, nothing is left beside it.
  dos::fillDiskAtWrite(1);
  EXPECT_EQ(tryReplaceSystemFile(shell, "KZ_TODO.DAT", {"2\tnew\r\n"}), dos::Error::DiskFull);
  // Switched off again, since the last replacement has to succeed.
  dos::fillDiskAtWrite(0);
  EXPECT_EQ(home.read("KZ_TODO.DAT"), "1\told\r\n");
  EXPECT_FALSE(home.exists("KZ_TODO.NEW"));
  // Else the new file takes the old one's place, under its host name.
  EXPECT_EQ(tryReplaceSystemFile(shell, "KZ_TODO.DAT", {"2\tnew\r\n"}), dos::Error::None);
  EXPECT_EQ(home.read("KZ_TODO.DAT"), "2\tnew\r\n");
  EXPECT_FALSE(home.exists("KZ_TODO.NEW"));
  EXPECT_TRUE(std::filesystem::exists(home.host("KZ_TODO.DAT")));
}

TEST_F(RecordFileTest, RefusedMemoryIsFatal) {
  ::setenv("DOS_MEMORY_KB", "16", 1);
  dos::resetForTests();
  dos::setProgramPath(home.host("kz_main"));
  console.pushKey(input::key::Enter);
  // 0x2000 paragraphs of 16 bytes are 131072 bytes, or 128 KB, more than the 16 KB allowed above.
  EXPECT_THROW(allocateBlock(shell, 0x2000), FatalExit);
}

}  // namespace
}  // namespace core
