// Tests of paragraph memory blocks and the DOS_MEMORY_KB limit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dos/dos.h"

namespace dos {
namespace {

// Runs the block calls under a limit set through the environment. limit() sets the variable and
// then resets, since the value is read only on the first use after a reset; TearDown removes it
// the same way so that no later test inherits it.
class Memory : public ::testing::Test {
 protected:
  void limit(const char* kb) {
    ::setenv("DOS_MEMORY_KB", kb, 1);
    resetForTests();
  }
  void TearDown() override {
    ::unsetenv("DOS_MEMORY_KB");
    resetForTests();
  }
};

TEST_F(Memory, LimitCountsEveryBlock) {
  limit("64");  // 4096 paragraphs
  EXPECT_EQ(largestFreeParagraphs(), 4096u);
  Block a, b, c;
  ASSERT_EQ(allocate(3000, a), Error::None);
  EXPECT_EQ(a.paragraphs, 3000u);
  EXPECT_EQ(largestFreeParagraphs(), 1096u);
  EXPECT_EQ(allocate(1097, b), Error::InsufficientMemory);
  ASSERT_EQ(allocate(1096, b), Error::None);
  EXPECT_EQ(largestFreeParagraphs(), 0u);
  EXPECT_EQ(allocate(1, c), Error::InsufficientMemory);
  ASSERT_EQ(release(a), Error::None);
  EXPECT_EQ(a.data, nullptr);
  // b still holds 1096 of the 4096, so releasing a brings back exactly its 3000.
  EXPECT_EQ(largestFreeParagraphs(), 3000u);
  ASSERT_EQ(allocate(1, c), Error::None);
  release(b);
  release(c);
}

TEST_F(Memory, ResizeKeepsContentsAndRespectsTheLimit) {
  limit("16");  // 1024 paragraphs
  Block a;
  ASSERT_EQ(allocate(10, a), Error::None);
  // Ten paragraphs are 160 bytes, so byte 160, checked after growing, is the first added one.
  for (int i = 0; i < 160; ++i) a.data[i] = static_cast<uint8_t>(i);
  ASSERT_EQ(resize(a, 1000), Error::None);
  EXPECT_EQ(a.paragraphs, 1000u);
  for (int i = 0; i < 160; ++i) ASSERT_EQ(a.data[i], static_cast<uint8_t>(i));
  EXPECT_EQ(a.data[160], 0);
  uint8_t* before = a.data;
  // With 1000 of 1024 in use 24 are free, and this asks for 25 more.
  EXPECT_EQ(resize(a, 1025), Error::InsufficientMemory);
  EXPECT_EQ(a.data, before);  // a failed resize leaves the block as it was
  EXPECT_EQ(a.paragraphs, 1000u);
  ASSERT_EQ(resize(a, 5), Error::None);
  EXPECT_EQ(largestFreeParagraphs(), 1019u);
  release(a);
}

TEST_F(Memory, BadBlocksAndUnlimited) {
  limit("");
  Block a, fake;
  EXPECT_EQ(largestFreeParagraphs(), 0xFFFFu);
  // That is 2 MB in one block, though largestFreeParagraphs stops at 0xFFFF.
  ASSERT_EQ(allocate(0x20000, a), Error::None);  // no limit: more than a 16-bit count
  EXPECT_EQ(allocate(0, fake), Error::InsufficientMemory);
  fake.id = 999;
  EXPECT_EQ(release(fake), Error::InvalidMemoryBlock);
  EXPECT_EQ(resize(fake, 2), Error::InvalidMemoryBlock);
  ASSERT_EQ(release(a), Error::None);
  EXPECT_EQ(release(a), Error::InvalidMemoryBlock);  // not twice
}

}  // namespace
}  // namespace dos
