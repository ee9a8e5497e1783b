// Trailing blanks of space-filled fields.
#include "platform/text/trim.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(TrimTest, OnlyTrailingBlanksGo) {
  EXPECT_EQ(trimRight("NAME    "), "NAME");
  EXPECT_EQ(trimRight("  A B  "), "  A B");
  EXPECT_EQ(trimRight("TAB\t"), "TAB\t");
  EXPECT_EQ(trimRight("    "), "");
  EXPECT_EQ(trimRight(""), "");
}

}  // namespace
}  // namespace text
