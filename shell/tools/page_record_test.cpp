// Byte layout of page records and the page lookups.
#include "shell/tools/page_record.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

// Checks the record encoding byte by byte and through round trips, then the hotkey and prefix
// lookups and the page sort. The references helper supplies numbered entries whose hotkeys run
// from A to Z and start again at A for the 27th.
std::vector<ToolReference> references(size_t n) {
  std::vector<ToolReference> refs;
  for (size_t i = 0; i < n; ++i)
    refs.push_back({static_cast<char>('A' + i % 26), "TOOL" + std::to_string(i)});
  return refs;
}

TEST(PageRecord, CountByteIsNeverACarriageReturn) {
  struct Case {
    size_t count;
    uint8_t stored;
  } cases[] = {{0, 0}, {12, 12}, {13, 14}, {14, 15}, {41, 42}};
  // The pairs 12 and 13 sit on both sides of the shift: 12 is stored as itself, 13 as 14.
  for (const Case& c : cases) {
    EXPECT_EQ(encodePageCount(c.count), c.stored);
    EXPECT_EQ(decodePageCount(c.stored), c.count);
  }
}

TEST(PageRecord, ThirteenReferencesRoundTrip) {
  auto refs = references(13);
  std::string rec = encodePageRecord("Main", refs);
  // The hex escape ends at M, which is no hex digit, so the mark stays one byte. The count 13
  // appears as 0E.
  ASSERT_EQ(rec.substr(0, 12), std::string("P\xFEMain    ,\x0E"));
  EXPECT_EQ(rec.size(), 14 + 2 + 16 * 13 + 2u);
  auto header = decodePageHeader(rec);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->name, "Main");
  EXPECT_EQ(header->count, 13u);
  // Offset 14 skips the 12 header bytes and their CR LF, which leaves the reference line.
  EXPECT_EQ(decodeReferenceLine(std::string_view(rec).substr(14), header->count), refs);
}

TEST(PageRecord, ReaderTakesOnlyTheCountAndSurvivesShortLines) {
  std::string line = encodePageRecord("X", references(5)).substr(14);
  EXPECT_EQ(decodeReferenceLine(line, 3).size(), 3u);
  // After five slots only the CR LF remains, too short for a sixth.
  EXPECT_EQ(decodeReferenceLine(line, 40).size(), 5u);  // count larger than the line holds
  EXPECT_TRUE(decodeReferenceLine("Q\xFE", 3).empty());
}

TEST(PageRecord, HotkeyFindsTheTopmost) {
  std::vector<ToolReference> refs = {{' ', "A"}, {'K', "FIRST"}, {'K', "SECOND"}};
  EXPECT_EQ(findReferenceByHotkey(refs, 'K'), 1u);
  EXPECT_EQ(findReferenceByHotkey(refs, 'k'), 1u);
  EXPECT_FALSE(findReferenceByHotkey(refs, 'Z'));
  EXPECT_FALSE(findReferenceByHotkey(refs, ' '));
}

TEST(PageRecord, PagePrefixAndSorting) {
  std::vector<std::string> pages = {"zeta", "Alpha", "beta", "ALPINE"};
  sortPageNames(pages);
  EXPECT_EQ(pages, (std::vector<std::string>{"Alpha", "ALPINE", "beta", "zeta"}));
  // ALPINE matches too, but Alpha stands first in the sorted list.
  EXPECT_EQ(findPageByPrefix(pages, "al"), 0u);
  EXPECT_EQ(findPageByPrefix(pages, "BE"), 2u);
  EXPECT_FALSE(findPageByPrefix(pages, "gamma"));
}

}  // namespace
}  // namespace tools
