// Tests of free space: 32-bit clamping with a fake host answer.
#include "platform/dos/free_space.h"

#include <gtest/gtest.h>

#include "platform/dos/test_folder.h"

namespace dos {
namespace {

// Runs freeSpace and freeSpace64 against a replaced statvfs that answers from these globals, which
// each case sets before calling. The fake also notes the path it was asked about, to show which
// host folder a drive leads to. A last test asks the real host.
uint64_t gBlocks = 0;
unsigned long gBlockSize = 4096;
std::string gAskedPath;

int fakeStatvfs(const char* path, struct statvfs* out) {
  gAskedPath = path;
  *out = {};
  out->f_bavail = gBlocks;
  out->f_frsize = gBlockSize;
  out->f_bsize = gBlockSize;
  return 0;
}

TEST(FreeSpace, TheDosCallClampsTheWholeFigureDoesNot) {
  TestFolder t;
  setStatvfsForTests(fakeStatvfs);
  struct Case {
    uint64_t blocks;
    unsigned long size;
    uint32_t want;
    uint64_t whole;
  };
  const Case cases[] = {
      {0, 4096, 0, 0},
      {1, 4096, 4096, 4096},
      {1048575, 4096, 0xFFFFF000u, 0xFFFFF000u},
      {1048576, 4096, 0xFFFFFFFFu, 4'294'967'296},          // exactly 4 GiB: one past the top
      {1ull << 40, 4096, 0xFFFFFFFFu, 1ull << 52},          // never wraps
      {488'281'250, 4096, 0xFFFFFFFFu, 2'000'000'000'000},  // a 2 TB disk
      {UINT64_MAX / 2, 65536, 0xFFFFFFFFu, UINT64_MAX},     // the product itself overflows
  };
  for (const auto& c : cases) {
    gBlocks = c.blocks;
    gBlockSize = c.size;
    // Starts at 1 so that the case with no free blocks proves a 0 was really written.
    uint32_t bytes = 1;
    ASSERT_EQ(freeSpace(2, bytes), Error::None);
    EXPECT_EQ(bytes, c.want) << c.blocks << " x " << c.size;
    uint64_t whole = 1;
    ASSERT_EQ(freeSpace64(2, whole), Error::None);
    EXPECT_EQ(whole, c.whole) << c.blocks << " x " << c.size;
  }
  EXPECT_EQ(gAskedPath, t.root());
  uint32_t bytes = 0;
  // Drive 7 has no root folder, so the call fails before the host is asked.
  EXPECT_EQ(freeSpace(7, bytes), Error::InvalidDrive);
  uint64_t whole = 0;
  EXPECT_EQ(freeSpace64(7, whole), Error::InvalidDrive);
  // The replacement is global to the process; left in place, it would answer later tests too.
  setStatvfsForTests(nullptr);
}

TEST(FreeSpace, RealFolder) {
  TestFolder t;
  uint32_t bytes = 0;
  EXPECT_EQ(freeSpace(-1, bytes), Error::None);
  EXPECT_GT(bytes, 0u);
}

}  // namespace
}  // namespace dos
