// The page table over many blocks and over steps beyond 32 bits.
#include "viewer/page_table.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

TEST(PageTableTest, OffsetsAndTheirPagesAcrossBlocks) {
  PageTable t;
  const uint64_t kPages = 10000;  // more than two blocks
  for (uint64_t p = 0; p < kPages; ++p) t.push_back(p * 1000);
  ASSERT_EQ(t.size(), kPages);
  for (uint32_t p : {0u, 1u, 4095u, 4096u, 4097u, 8191u, 8192u, 9999u}) {
    EXPECT_EQ(t[p], p * 1000ull) << p;
    EXPECT_EQ(t.lastNotAfter(p * 1000ull), p) << p;
    EXPECT_EQ(t.lastNotAfter(p * 1000ull + 999), p) << p;
  }
  EXPECT_EQ(t.lastNotAfter(UINT64_MAX), kPages - 1);
}

// Pages of several gigabytes (lines without an end): each step that does not fit starts a block.
TEST(PageTableTest, StepsBeyondFourGigabytes) {
  const uint64_t offsets[] = {0, 10, 5'000'000'000, 5'000'000'001, 20'000'000'000, 20'000'000'000 + UINT32_MAX};
  PageTable t;
  for (uint64_t o : offsets) t.push_back(o);
  for (uint32_t p = 0; p < std::size(offsets); ++p) {
    EXPECT_EQ(t[p], offsets[p]) << p;
    EXPECT_EQ(t.lastNotAfter(offsets[p]), p) << p;
  }
  EXPECT_EQ(t.lastNotAfter(4'999'999'999), 1u);
  EXPECT_EQ(t.lastNotAfter(19'999'999'999), 3u);
  EXPECT_EQ(t.lastNotAfter(30'000'000'000), 5u);
}

}  // namespace
}  // namespace viewer
