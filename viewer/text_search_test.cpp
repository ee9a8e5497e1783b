// Tests of the case-insensitive search: folding rules, block overlap, and the index feed.
#include "viewer/text_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/text/letter_case.h"
#include "viewer/file_index.h"

namespace viewer {
namespace {

// Runs findFolded alone first, on fixed cases and then on random text against naiveFind, a slow
// reference. The TextSearch tests then read a MemorySource in blocks of 8 and 700 bytes, so the
// search has to join several reads. The last one hands it a FileIndex and checks that a page
// lookup afterwards reads nothing more.
TEST(FindFolded, OnlyLettersFold) {
  struct {
    std::string hay;
    std::string needle;
    std::optional<size_t> at;
  } const cases[] = {
      {"xxABCxx", "abc", 2},
      {"xxaBcxx", "abc", 2},
      {"xxabcxx", "ABC", 2},
      {"xxabxcx", "abc", std::nullopt},
      {"`", "@", std::nullopt},      // 60h and 40h differ only in the letter bit
      {"{[", "[", 1},
      {"\xE1", "\xC1", std::nullopt},  // no folding above 7Fh
      {"a", "ab", std::nullopt},
      {"line one\r\nLINE two", "e\r\nl", 7},
      {"", "a", std::nullopt},
      {"abc", "", std::nullopt},
      {std::string(40, '-') + "Zz", "zZ", 40},  // past the first 16-byte stretch
  };
  for (const auto& c : cases)
    EXPECT_EQ(findFolded(c.hay, c.needle), c.at) << c.hay << " / " << c.needle;
}

// Tries each start from the left, so it gives the lowest match. The bound adds the needle's size
// to i, since subtracting it from a shorter hay's size would wrap around.
std::optional<size_t> naiveFind(const std::string& hay, const std::string& needle) {
  if (needle.empty()) return std::nullopt;
  for (size_t i = 0; i + needle.size() <= hay.size(); ++i) {
    size_t j = 0;
    while (j < needle.size() && text::upper(hay[i + j]) == text::upper(needle[j])) ++j;
    if (j == needle.size()) return i;
  }
  return std::nullopt;
}

TEST(FindFolded, AgreesWithAPlainComparisonOnRandomText) {
  std::mt19937 rng(7);
  // So few characters make hits frequent. '@' and '`', like \x80 and \xA0, differ just by 20h, as
  // the two cases of a letter do, yet must not match.
  const std::string alphabet = "aAbB@`\n\r\x80\xA0";
  auto pick = [&](size_t len) {
    std::string s;
    for (size_t i = 0; i < len; ++i) s += alphabet[rng() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string hay = pick(rng() % 80);
    std::string needle = pick(1 + rng() % 4);
    ASSERT_EQ(findFolded(hay, needle), naiveFind(hay, needle)) << round;
  }
}

TEST(TextSearch, FindsAHitAcrossTwoBlocksAndFromAnOffset) {
  // Blocks of 8 bytes: "0123456N" then "EEDLE..." — the hit straddles them.
  MemorySource src("0123456needle89needle");
  TextSearch search(src, 8);
  // Six letters overlap by five, so the reads start at 0, 3 and 6; the third holds bytes 6 to 13
  // and with them the whole hit.
  EXPECT_EQ(search.find("NEEDLE", 0, src.size()), 7u);
  EXPECT_EQ(search.find("needle", 8, src.size()), 15u);
  EXPECT_EQ(search.find("needle", 16, src.size()), std::nullopt);
  EXPECT_EQ(search.find("needle", 0, 12), std::nullopt);  // the end bounds the search
}

TEST(TextSearch, BlocksReadAreCountedIntoThePageTable) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "some text " + std::to_string(i) + "\n";
  text += "the end";
  MemorySource src(text);
  FileIndex index(src, 23, 512);
  TextSearch search(src, 700);
  auto hit = search.find("THE END", 0, index.end(), &index);
  ASSERT_TRUE(hit);
  int reads = src.reads();
  EXPECT_EQ(index.pageOfOffset(*hit), 3000u / 23);
  EXPECT_EQ(src.reads(), reads);
}

}  // namespace
}  // namespace viewer
