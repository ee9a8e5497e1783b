// UTF-8 decoding and the CP437 / UTF-8 conversions at the host edge.
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(Utf8Test, DecodesValidSequencesAndRefusesTheRest) {
  struct Case {
    std::string_view bytes;
    size_t length;
    char32_t cp;
  };
  const Case cases[] = {
      {"\xC3\xA9", 2, 0xE9},
      {"\xE2\x95\x94", 3, 0x2554},
      {"\xF0\x9F\x98\x80", 4, 0x1F600},
      {"\xC0\xAF", 0, 0},          // overlong slash
      {"\xE0\x80\xAF", 0, 0},      // overlong in three bytes
      {"\xED\xA0\x80", 0, 0},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
      {"\xC3", 0, 0},              // cut short
      {"\xC3(", 0, 0},             // no continuation byte
      {"\x82", 0, 0},              // a CP437 byte on its own
  };
  for (const Case& c : cases) {
    char32_t cp = 0;
    EXPECT_EQ(decodeUtf8(c.bytes, 0, cp), c.length) << c.bytes;
    if (c.length) {
      EXPECT_EQ(cp, c.cp) << c.bytes;
    }
  }
}

TEST(Utf8Test, EncodesEveryLength) {
  for (char32_t cp : {U'A', U'\u00E9', U'\u2554', U'\U0001F600'}) {
    std::string s;
    appendUtf8(s, cp);
    char32_t back = 0;
    ASSERT_EQ(decodeUtf8(s, 0, back), s.size());
    EXPECT_EQ(back, cp);
  }
}

TEST(Cp437Test, HostTextBecomesCp437OnlyWhenItIsUtf8) {
  EXPECT_EQ(toCp437("plain"), "plain");
  EXPECT_EQ(toCp437("caf\xC3\xA9"), "caf\x82");       // UTF-8 e-acute
  EXPECT_EQ(toCp437("caf\x82"), "caf\x82");           // already CP437
  EXPECT_EQ(toCp437("\xE2\x82\xAC"), "?");            // the euro sign has no CP437 byte
  EXPECT_EQ(toUtf8("\xC9\xCD\xBB"), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97");  // box corners
}

}  // namespace
}  // namespace text
