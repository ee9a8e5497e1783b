// Tests of the six orders of the file window, with their tie rules.
#include "shell/files/file_order.h"

#include <gtest/gtest.h>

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
  list.order = OrderKey{'A', 0, 1};
  list.load(found, ListGeometry{});
  std::vector<std::string> names;
  for (const FileEntry& e : list.entries) names.push_back(e.fileName());
  EXPECT_EQ(names, (std::vector<std::string>{"AC", "AB", "A", "B"}));
}

}  // namespace
}  // namespace files
