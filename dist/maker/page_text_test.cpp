// Tests of the readable page source and what it becomes.
#include "dist/maker/page_text.h"

#include <gtest/gtest.h>

namespace distmaker {
namespace {

TEST(PageText, WritesHeaderAndReferenceLines) {
  std::string out, error;
  ASSERT_TRUE(makePagesFile("page MAIN\nV View it\n- Plain\n", out, error)) << error;
  std::string expected = std::string("P\xFEMAIN    ,\x02\r\nT\xFE") + "V View it       " + "  Plain         " + "\r\n";
  EXPECT_EQ(out, expected);
}

TEST(PageText, ThirteenReferencesAreCountedAsFourteen) {
  std::string source = "page BIG\n";
  for (int i = 0; i < 13; ++i) source += "- Tool" + std::to_string(i) + "\n";
  std::string out, error;
  ASSERT_TRUE(makePagesFile(source, out, error)) << error;
  EXPECT_EQ(out[11], 14);
  EXPECT_EQ(out.size(), 14u + 2 + 13 * 16 + 2);
}

TEST(PageText, RefusesSourcesThatBreakTheFormat) {
  const char* cases[] = {
      "V Tool\n",                 // reference before a page
      "page NINECHARS\n",         // name longer than 8
      "page A\nv Tool\n",         // lower-case hotkey
      "page A\nV FIFTEEN_CHARS_X\n",
  };
  for (const char* c : cases) {
    std::string out, error;
    EXPECT_FALSE(makePagesFile(c, out, error)) << c;
  }
}

}  // namespace
}  // namespace distmaker
