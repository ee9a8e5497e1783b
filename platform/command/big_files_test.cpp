// DIR and COPY over files past 4 GB, in the interpreter's own process so that the disk's
// free space can be a stubbed one.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/command/commands.h"
#include "platform/command/interpreter.h"
#include "platform/dos/free_space.h"
#include "platform/dos/test_folder.h"

namespace command {
namespace {

// Shared by the stub and the size loop. It keeps the last case's figure after the loop, which does
// no harm because the "*.DAT" check looks only at the total.
uint64_t gFreeBytes = 0;

// With a fragment size of 1 the count of available blocks is the count of bytes, so a figure such
// as 4,294,967,295 can be given exactly, without rounding to a block size.
int stubbedStatvfs(const char*, struct statvfs* out) {
  *out = {};
  out->f_bavail = gFreeBytes;
  out->f_frsize = 1;
  return 0;
}

// Each call gets an interpreter of its own, so no state passes from one command to the next. The
// arguments come without the command's name.
std::string run(void (*cmd)(Interpreter&, std::string_view), std::string_view args) {
  Interpreter in;
  testing::internal::CaptureStdout();
  cmd(in, args);
  return testing::internal::GetCapturedStdout();
}

// Right-aligned in its column, and a blank in front of a figure wider than the column.
std::string rightAligned(std::string_view text, size_t width) {
  // The comparison comes first because the subtraction is unsigned and would wrap. "0" in 14
  // columns gets 13 blanks; "2,000,000,000,000" is 17 characters and gets one, as does a text
  // exactly as wide as its column.
  return std::string(width > text.size() ? width - text.size() : 1, ' ') + std::string(text);
}

TEST(BigFilesTest, DirShowsWholeSizesTotalsAndFreeSpace) {
  dos::TestFolder t;
  // The destructor takes the stub out again even when an ASSERT leaves the test early, so later
  // tests in this process don't see it.
  struct StubbedFreeSpace {
    StubbedFreeSpace() { dos::setStatvfsForTests(stubbedStatvfs); }
    ~StubbedFreeSpace() { dos::setStatvfsForTests(nullptr); }
  } stub;
  struct Case {
    uint64_t size;
    std::string_view shown;
  };
  // The sizes lie on both sides of the 32-bit limit: cut to 32 bits, 4,294,967,296 would show as 0
  // and 5 GB as 1,073,741,824. The last one is also wider than the 14 and 15 columns checked
  // below.
  const Case cases[] = {
      {0, "0"},
      {99'999'999, "99,999,999"},
      {100'000'000, "100,000,000"},
      {123'456'789, "123,456,789"},
      {4'294'967'295, "4,294,967,295"},
      {4'294'967'296, "4,294,967,296"},
      {5ull << 30, "5,368,709,120"},
      {2'000'000'000'000, "2,000,000,000,000"},  // as free space: a 2 TB disk
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ASSERT_TRUE(t.sparse("big.dat", c.size));
    gFreeBytes = c.size;
    const std::string shown = run(kDirCommand.run, "BIG.DAT");
    EXPECT_NE(shown.find("\r\nBIG      DAT" + rightAligned(c.shown, 14) + " "), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\n       1 file(s)" + rightAligned(c.shown, 15) + " bytes\r\n"), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with("\r\n" + rightAligned(c.shown, 31) + " bytes free\r\n")) << shown;
  }
  // The total of several.
  ASSERT_TRUE(t.sparse("more.dat", 5ull << 30));
  // big.dat still has the size of the last case, so the sum is 2,000,000,000,000 + 5,368,709,120.
  const std::string shown = run(kDirCommand.run, "*.DAT");
  EXPECT_NE(shown.find("\r\n       2 file(s) 2,005,368,709,120 bytes\r\n"), std::string::npos) << shown;
}

TEST(BigFilesTest, CopyOfAFilePast4GBCopiesItWhole) {
  dos::TestFolder t;
  const uint64_t size = 5ull << 30;
  // The middle text starts two bytes below 4,294,967,296, so it lies across the 4 GB line and a
  // copy that wraps or stops there would spoil it.
  ASSERT_TRUE(t.sparse("big.img", size, {{1, "head"}, {4'294'967'294, "over 4 GB"}, {size - 4, "tail"}}));
  t.dir("out");
  EXPECT_EQ(run(kCopyCommand.run, "BIG.IMG OUT"), "        1 file(s) copied\r\n");
  EXPECT_EQ(std::filesystem::file_size(t.path("out/big.img")), size);
  EXPECT_EQ(t.readAt("out/big.img", 1, 4), "head");
  EXPECT_EQ(t.readAt("out/big.img", 4'294'967'294, 9), "over 4 GB");
  // Asks for 8 bytes where 4 are left; getting just "tail" shows that nothing follows it.
  EXPECT_EQ(t.readAt("out/big.img", size - 4, 8), "tail");
}

}  // namespace
}  // namespace command
