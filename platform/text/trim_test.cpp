// Blanks off the ends: space-filled fields, typed and batch lines.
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

TEST(TrimTest, LinesLoseBlanksAtBothEndsAndLineEndsBehind) {
  const struct {
    const char* in;
    const char* left;
    const char* both;
  } cases[] = {
      {" \tCD  SUB \t\r\n", "CD  SUB \t\r\n", "CD  SUB"},
      {"\r\nX", "\r\nX", "\r\nX"},  // a line end in front is no blank
      {"  ", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimLeft(c.in), c.left) << c.in;
    EXPECT_EQ(trim(c.in), c.both) << c.in;
  }
}

}  // namespace
}  // namespace text
