// Tests of the six orders of the file window, with their tie rules.
#include "shell/files/file_order.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/files/file_list.h"

namespace files {
namespace {

constexpr uint16_t kDate = (12 << 9) | (3 << 5) | 4;  // 1992-03-04
constexpr uint16_t kLater = (13 << 9) | (1 << 5) | 1;

// Equal sizes and dates on purpose, so that the tie rules show.
std::vector<FoundEntry> fixture() {
  return {
      {"B.TXT", 0x20, kDate, 0, 100},  {"A.TXT", 0x20, kDate, 0, 100},
      {"C.DOC", 0x20, kDate, 0, 100},  {"A.DOC", 0x20, kLater, 0, 5},
      {"SUB", 0x10, kDate, 0, 0},      {"OLD", 0x10, kLater, 0, 0},
      {"Z", 0x20, kDate, 0, 2000},
  };
}

std::vector<std::string> listed(char menuKey) {
  FileList list;
  EXPECT_TRUE(list.chooseOrder(menuKey));
  list.load(fixture(), ListGeometry{});
  std::vector<std::string> names;
  for (const FileEntry& e : list.entries) names.push_back(e.fileName());
  return names;
}

TEST(FileOrderTest, EachOrderWithItsTies) {
  using V = std::vector<std::string>;
  struct Case { char key; V names; std::string_view label; };
  const Case cases[] = {
      {'N', V{"A.DOC", "A.TXT", "B.TXT", "C.DOC", "OLD", "SUB", "Z"}, "NAME"},
      // Blank extensions first; equal extensions by name.
      {'T', V{"OLD", "SUB", "Z", "A.DOC", "C.DOC", "A.TXT", "B.TXT"}, "TYPE"},
      // Directories before every file; equal sizes by name.
      {'S', V{"OLD", "SUB", "A.DOC", "A.TXT", "B.TXT", "C.DOC", "Z"}, "SIZE"},
      // The same reversed: directories last, equal sizes in descending name order.
      {'B', V{"Z", "C.DOC", "B.TXT", "A.TXT", "A.DOC", "SUB", "OLD"}, "SIZE"},
      {'E', V{"A.TXT", "B.TXT", "C.DOC", "SUB", "Z", "A.DOC", "OLD"}, "DATE"},
      {'L', V{"OLD", "A.DOC", "Z", "SUB", "C.DOC", "B.TXT", "A.TXT"}, "DATE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(listed(c.key), c.names) << c.key;
    FileList list;
    list.chooseOrder(c.key);
    EXPECT_EQ(list.orderLabel(), c.label);
  }
}

// Sizes on both sides of the 8-digit text and of 32 bits show in their 8 columns and order
// as the numbers they are.
TEST(FileOrderTest, SizesPastEightDigitsShowWithAUnitAndOrderAsNumbers) {
  struct Case {
    const char* name;
    uint64_t size;
    std::string_view text;
  };
  const Case cases[] = {
      {"ZERO", 0, "       0"},
      {"MAX8", 99'999'999, "99999999"},
      {"E8", 100'000'000, " 100000K"},
      {"E8B", 100'000'999, " 100000K"},  // the same text: the size itself decides
      {"NINE", 123'456'789, " 123456K"},
      {"MAX32", 4'294'967'295, "4294967K"},
      {"PAST32", 4'294'967'296, "4294967K"},
      {"FIVEG", 5ull << 30, "5368709K"},
      {"TENG", 10'000'000'000, "  10000M"},
      {"HUGE", 9'999'999'999'999'999, "9999999G"},
  };
  std::vector<FoundEntry> found;
  for (const Case& c : cases) {
    const FoundEntry f{c.name, 0x20, kDate, 0, c.size};
    EXPECT_EQ(std::string(makeFileEntry(f).sizeText, 8), c.text) << c.size;
    EXPECT_EQ(fileLineText(makeFileEntry(f), DisplayMode::Attributes).substr(14, 8), c.text);
    found.push_back(f);
  }
  // Listed out of order, with a directory and two files of one size.
  std::reverse(found.begin(), found.end());
  found.push_back({"SUB", 0x10, kDate, 0, 0});
  found.push_back({"ALSO8", 0x20, kDate, 0, 99'999'999});
  using V = std::vector<std::string>;
  const V smallest{"SUB", "ZERO", "ALSO8", "MAX8", "E8", "E8B", "NINE", "MAX32", "PAST32", "FIVEG", "TENG", "HUGE"};
  for (char key : {'S', 'B'}) {
    FileList list;
    ASSERT_TRUE(list.chooseOrder(key));
    list.load(found, ListGeometry{});
    V names;
    for (const FileEntry& e : list.entries) names.push_back(e.fileName());
    EXPECT_EQ(names, key == 'S' ? smallest : V(smallest.rbegin(), smallest.rend())) << key;
  }
}

TEST(FileOrderTest, UnknownLetterChangesNothing) {
  FileList list;
  list.chooseOrder('S');
  EXPECT_FALSE(list.chooseOrder('Q'));
  EXPECT_EQ(list.orderLabel(), "SIZE");
}

TEST(FileOrderTest, OddStoredKeyKeepsTheExchangeSortForTies) {
  // One byte of the name: "AB" and "AC" tie, and the exchange sort leaves them in order
  // unless a smaller key comes between.
  std::vector<FoundEntry> found = {{"AC", 0x20, kDate, 0, 1}, {"B", 0x20, kDate, 0, 1},
                                   {"AB", 0x20, kDate, 0, 1}, {"A", 0x20, kDate, 0, 1}};
  FileList list;
  list.setOrder(OrderKey{'A', 0, 1});
  list.load(found, ListGeometry{});
  std::vector<std::string> names;
  for (const FileEntry& e : list.entries) names.push_back(e.fileName());
  EXPECT_EQ(names, (std::vector<std::string>{"AC", "AB", "A", "B"}));
}

}  // namespace
}  // namespace files
