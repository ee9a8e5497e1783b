// Tests of reading the viewed file through the DOS file services.
#include "viewer/dos_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/test_folder.h"

namespace viewer {
namespace {

TEST(DosFile, ReadsAnywhereAndReportsTheEnd) {
  dos::TestFolder folder;
  folder.file("text.txt", "0123456789");
  DosFile f;
  ASSERT_EQ(f.open("C:\\TEXT.TXT"), dos::Error::None);
  EXPECT_EQ(f.size(), 10u);
  char buf[16] = {};
  uint32_t done = 0;
  ASSERT_TRUE(f.readAt(7, buf, 8, done));
  EXPECT_EQ(std::string(buf, done), "789");
  ASSERT_TRUE(f.readAt(2, buf, 3, done));
  EXPECT_EQ(std::string(buf, done), "234");
  ASSERT_TRUE(f.readAt(10, buf, 4, done));
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(f.open("C:\\NONE.TXT"), dos::Error::FileNotFound);
  EXPECT_FALSE(f.isOpen());
}

// DOS seeks take a signed 32-bit distance; a file past 2 GB is still read at its offsets.
TEST(DosFile, OffsetsPastTwoGigabytes) {
  dos::TestFolder folder;
  const uint64_t at = 3'000'000'000ull;
  {
    std::ofstream out(folder.path("big.txt"), std::ios::binary);
    out.seekp(static_cast<std::streamoff>(at));
    out << "far away";
  }
  DosFile f;
  ASSERT_EQ(f.open("C:\\BIG.TXT"), dos::Error::None);
  EXPECT_EQ(f.size(), at + 8);
  char buf[8] = {};
  uint32_t done = 0;
  ASSERT_TRUE(f.readAt(at, buf, 8, done));
  EXPECT_EQ(std::string(buf, done), "far away");
  ASSERT_TRUE(f.readAt(5, buf, 2, done));  // and back near the start
  EXPECT_EQ(std::string(buf, done), std::string(2, '\0'));
}

TEST(DosFile, PastFourGigabytesWithItsHoles) {
  dos::TestFolder folder;
  const uint64_t size = 5ull << 30, past = 4'294'967'296 + 10;
  ASSERT_TRUE(folder.sparse("big.txt", size, {{0, "start"}, {past, "past 4 GB"}, {size - 3, "end"}}));
  DosFile f;
  ASSERT_EQ(f.open("C:\\BIG.TXT"), dos::Error::None);
  EXPECT_EQ(f.size(), size);
  char buf[16] = {};
  uint32_t done = 0;
  ASSERT_TRUE(f.readAt(past, buf, 9, done));
  EXPECT_EQ(std::string(buf, done), "past 4 GB");
  ASSERT_TRUE(f.readAt(size - 3, buf, sizeof buf, done));
  EXPECT_EQ(std::string(buf, done), "end");
  // The data is found past each hole, in the host's blocks.
  EXPECT_EQ(f.dataFrom(2), 2u);
  EXPECT_LE(f.dataFrom(1 << 20), past);
  EXPECT_GT(f.dataFrom(1 << 20), past - (1 << 20));
  EXPECT_LE(f.dataFrom(past + (1 << 20)), size - 3);
  EXPECT_GT(f.dataFrom(past + (1 << 20)), size - (1 << 20));
  EXPECT_EQ(f.dataFrom(size), size);
  ASSERT_TRUE(f.readAt(1, buf, 4, done));  // reading goes on from wherever that left it
  EXPECT_EQ(std::string(buf, done), "tart");
}

}  // namespace
}  // namespace viewer
