// ASCII case: letters change, CP437 bytes and punctuation do not.
#include "platform/text/letter_case.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(LetterCaseTest, OnlyAsciiLettersChange) {
  EXPECT_EQ(upper("zeph.bat \x82@[`{"), "ZEPH.BAT \x82@[`{");
  EXPECT_EQ(lower("ZEPH.BAT \x90@[`{"), "zeph.bat \x90@[`{");
  static_assert(upper('q') == 'Q' && upper('@') == '@' && lower('Q') == 'q' && lower('[') == '[');
}

TEST(LetterCaseTest, EqualsNoCase) {
  EXPECT_TRUE(equalsNoCase("Home", "HOME"));
  EXPECT_FALSE(equalsNoCase("HOME", "HOMES"));
  EXPECT_FALSE(equalsNoCase("\x82", "\x90"));  // CP437 letters keep their case
  EXPECT_FALSE(equalsNoCase("@", "`"));
}

}  // namespace
}  // namespace text
