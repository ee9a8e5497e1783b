// KZ_PAGES.DAT on a real home folder: the page list, loading, writing and compaction.
#include "shell/tools/pages_file.h"

#include <gtest/gtest.h>

#include "shell/core/record_file.h"
#include "shell/core/test_shell.h"

namespace tools {
namespace {

// Runs the page list, loading, rewriting and compaction against a real pages file. A test builds
// the file content with encodePageRecord, opens it through openPages, picks a page with select and
// compares refs, the window fields or the file's bytes. The references helper makes numbered
// entries, with a prefix that tells a new set from an old one.
std::vector<ToolReference> references(size_t n, const std::string& prefix = "TOOL") {
  std::vector<ToolReference> refs;
  for (size_t i = 0; i < n; ++i) refs.push_back({static_cast<char>('A' + i % 26), prefix + std::to_string(i)});
  return refs;
}

struct PagesFileTest : ::testing::Test, core::testing::TestShell {
  DataFiles data;
  PageState pages;
  void openPages(const std::string& content) {
    home.write("KZ_PAGES.DAT", content);
    data.pages = core::openSystemFile(shell, kPagesFileName, dos::Access::ReadWrite);
    ASSERT_GE(data.pages, 0);
    loadPageList(shell, data, pages);
  }
  void select(size_t index) {
    shell.window(core::kPagesWindow).currentIndex = static_cast<uint16_t>(index);
    loadCurrentPage(shell, data, pages);
  }
  std::string contents() {
    core::closeFile(data.pages);
    std::string s = home.read("KZ_PAGES.DAT");
    data.pages = core::openSystemFile(shell, kPagesFileName, dos::Access::ReadWrite);
    return s;
  }
};

TEST_F(PagesFileTest, ListIsSortedAndSkipsDeletedPages) {
  std::string gone = encodePageRecord("Gone", references(1));
  // Turns the record into a deleted one, as markPageDeleted does.
  gone[0] = ' ';
  openPages(encodePageRecord("zeta", references(2)) + gone + encodePageRecord("Alpha", references(40)));
  EXPECT_EQ(pages.names, (std::vector<std::string>{"Alpha", "zeta"}));
  // zeta comes first in the file but second in the sorted list, so this shows that the record is
  // found by name and not by position.
  select(2);
  EXPECT_EQ(pages.shownName, "zeta");
  EXPECT_EQ(pages.refs, references(2));
  EXPECT_EQ(shell.window(core::kToolsOnPageWindow).itemCount, 2);
}

TEST_F(PagesFileTest, LongReferenceLinesReadWholeAndClampedToTheRows) {
  openPages(encodePageRecord("Big", references(41)));
  shell.layout.extraRows = 25;  // 50 rows: 41 references
  select(1);
  EXPECT_EQ(pages.refs, references(41));  // a line of 658 bytes, longer than one read
  shell.layout.extraRows = 0;  // 25 rows: 16 references
  select(1);
  EXPECT_EQ(pages.refs.size(), 16u);
  pages.modified = true;
  writeCurrentPage(shell, data, pages);
  shell.layout.extraRows = 25;
  select(1);
  EXPECT_EQ(pages.refs.size(), 16u);  // what the warning says: the rest is lost
}

TEST_F(PagesFileTest, DamagedCountsAndMissingRecordsShowWhatThereIs) {
  std::string rec = encodePageRecord("Short", references(3));
  // Offset 11 is the count byte. The decoded 29 is first limited by the capacity, then by the
  // three slots the line really has.
  rec[11] = 30;  // says 29, the line holds 3
  openPages(rec);
  select(1);
  EXPECT_EQ(pages.refs.size(), 3u);
  // This name is in the list but has no record, so the search for it fails and the page shows
  // empty.
  pages.names.push_back("Ghost");
  shell.window(core::kToolsOnPageWindow).currentIndex = 3;
  select(2);
  EXPECT_TRUE(pages.refs.empty());
  // The selection falls back to the first entry, on the list's first row.
  EXPECT_EQ(shell.window(core::kToolsOnPageWindow).currentIndex, 1);
  EXPECT_EQ(shell.window(core::kToolsOnPageWindow).cursorRow, shell.window(core::kToolsOnPageWindow).top);
}

TEST_F(PagesFileTest, TwentiethDeletionCompactsAtTheWrite) {
  openPages(encodePageRecord("Main", references(2)));
  select(1);
  for (int i = 0; i < 19; ++i) {
    pages.modified = true;
    writeCurrentPage(shell, data, pages);
  }
  EXPECT_EQ(shell.settings.deletedPages(), 19);
  pages.refs = references(3, "NEW");
  pages.modified = true;
  writeCurrentPage(shell, data, pages);
  EXPECT_EQ(shell.settings.deletedPages(), 0);
  EXPECT_EQ(contents(), encodePageRecord("Main", references(3, "NEW")));
}

TEST_F(PagesFileTest, ExistsIgnoresLetterCase) {
  openPages(encodePageRecord("Utils", references(1)));
  EXPECT_TRUE(pageExists(shell, data, "UTILS"));
  EXPECT_FALSE(pageExists(shell, data, "UTIL"));
  appendPage(shell, data, "New", {});
  EXPECT_TRUE(markPageDeleted(shell, data, "new"));
  EXPECT_FALSE(pageExists(shell, data, "New"));
}

}  // namespace
}  // namespace tools
