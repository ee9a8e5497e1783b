// CP437 glyphs checked against the reference table in testdata.
#include "platform/text/cp437.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace text {
namespace {

std::string fixturePath() {
  const char* src = std::getenv("VORTALIX_SOURCE");
  return std::string(src ? src : ".") + "/platform/text/testdata/cp437.txt";
}

TEST(Cp437, EveryByteMatchesTheReferenceTable) {
  std::ifstream in(fixturePath());
  ASSERT_TRUE(in) << fixturePath();
  std::string line;
  int seen = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    unsigned byte = 0, cp = 0;
    fields >> std::hex >> byte >> cp;
    ASSERT_LT(byte, 256u);
    EXPECT_EQ(static_cast<unsigned>(cp437ToUnicode(static_cast<uint8_t>(byte))), cp)
        << "byte " << std::hex << byte;
    ++seen;
  }
  EXPECT_EQ(seen, 256);
}

TEST(Cp437, EveryGlyphButTheNullMapsBackToItsByte) {
  for (int b = 1; b < 256; ++b) {
    auto back = unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
}

TEST(Cp437, ReverseLookupOfSpecialCodePoints) {
  struct Case {
    char32_t cp;
    std::optional<uint8_t> byte;
  };
  const Case cases[] = {
      {0x0020, 0x20},         // the null byte's glyph is a plain space
      {0x0001, std::nullopt}, // control codes are not glyphs
      {0x001B, std::nullopt},
      {0x007F, std::nullopt},
      {0x25B6, 0x10},         // alternative arrow glyphs
      {0x25C0, 0x11},
      {0x03B2, 0xE1},         // beta typed for sharp s
      {0x00A0, 0xFF},
      {0x20AC, std::nullopt}, // euro: not in the code page
      {0x1F600, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(unicodeToCp437(c.cp), c.byte) << std::hex << static_cast<uint32_t>(c.cp);
}

}  // namespace
}  // namespace text
