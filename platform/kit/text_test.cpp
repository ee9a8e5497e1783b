// Number to text and the message-box word wrap.
#include "platform/kit/text.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// Checks both routines at their limits: padding against a number wider than its field, and
// wrapping just below and at the width.
TEST(Text, NumberToText) {
  EXPECT_EQ(numberToText(0), "0");
  EXPECT_EQ(numberToText(42, 5), "   42");
  EXPECT_EQ(numberToText(123456, 3), "123456");
  EXPECT_EQ(numberToText(4294967295u), "4294967295");
}

// At width 31 a text of 30 characters is one line, while 31 already go to the search for a blank
// and split into 16 and 15. The drive prompt has 11 blanks: 5 fill the first line, the other 6 end
// the second because the last blank in reach stands there, and the letters stay whole on the
// third.
TEST(Text, WordWrap) {
  struct Case {
    const char* what;
    std::string text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"30 characters fit on one line", std::string(14, 'a') + " " + std::string(15, 'b'), 31,
       {std::string(14, 'a') + " " + std::string(15, 'b')}},
      {"31 characters break after the last blank", std::string(15, 'a') + " " + std::string(15, 'b'), 31,
       {std::string(15, 'a') + " ", std::string(15, 'b')}},
      {"the blank belongs to the line", "Continue or Skip this file? It is read-only.", 31,
       {"Continue or Skip this file? It ", "is read-only."}},
      {"a word longer than the width is cut", std::string(40, 'x'), 31,
       {std::string(31, 'x'), std::string(9, 'x')}},
      {"the drive prompt puts the letters on the third line",
       "Enter (or click on) drive:           ABCDEFGHIJKLMNOPQRSTUVWXYZ", 31,
       {"Enter (or click on) drive:     ", "      ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}},
      {"empty text has no lines", "", 31, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(wordWrap(c.text, c.width), c.lines) << c.what;
}

}  // namespace
}  // namespace kit
