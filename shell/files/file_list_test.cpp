// Tests of the file list: line text, tags, the tagged-file iteration, masks, find by name.
#include "shell/files/file_list.h"

#include <gtest/gtest.h>

#include "shell/files/test_sink.h"

namespace files {
namespace {

// Checks the file list through its public calls, with a TestSink standing in for the message box
// and the name prompt. Most cases use one fixture that loads seven fixed entries, puts the bar on
// one of them, runs a command, and compares the tags drawn as a string with the messages the sink
// collected. Positions given to the list count from 1, while the entries vector counts from 0. One
// test instead builds the list over a settings block and window variables it owns, to show that
// both sides work on the same values.
constexpr uint16_t date(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
// The hour sits above bit 11 and the minute above bit 5, with the low five bits left at zero.
// 08:05 becomes 8 << 11 | 5 << 5, which is 16544.
constexpr uint16_t time(int hour, int minute) { return static_cast<uint16_t>((hour << 11) | (minute << 5)); }

TEST(FileLineTest, DateTimeAndAttributeModes) {
  struct Case {
    FoundEntry found;
    bool tagged;
    std::string dateLine;
    std::string attrLine;
  };
  // The first column is '>' for a tagged entry, '!' for a hidden one and blank otherwise; TAGGED
  // has the hidden bit as well, so its row proves that the tag wins. BIG.DAT shows a size too wide
  // for the column divided by 1000, not 1024: 123456789 becomes 123456K. The literals are split
  // after \x11 because a hex escape would otherwise swallow the digits or the D that follow.
  const Case cases[] = {
      {{"README.TXT", 0x20, date(1994, 7, 9), time(8, 5), 1234}, false,
       " README   TXT  07-09-94 08:05", " README   TXT     1234  a--- "},
      {{"HIDDEN.SYS", 0x27, date(2000, 1, 2), time(23, 59), 5}, false,
       "!HIDDEN   SYS  01-02-00 23:59", "!HIDDEN   SYS        5  arhs "},
      {{"TAGGED", 0x02, date(2009, 12, 31), time(0, 0), 0}, true,
       ">TAGGED        12-31-09 00:00", ">TAGGED              0  --h- "},
      {{"DOS", 0x10, date(1980, 1, 1), time(12, 30), 0}, false,
       " DOS          \x11" "01-01-80 12:30", " DOS          \x11" "DIR\x10     ---- "},
      {{"BIG.DAT", 0x00, date(2023, 5, 6), time(1, 2), 123456789}, false,
       " BIG      DAT  05-06-23 01:02", " BIG      DAT  123456K  ---- "},
  };
  for (const Case& c : cases) {
    FileEntry e = makeFileEntry(c.found);
    if (c.tagged) e.tag = '>';
    EXPECT_EQ(fileLineText(e, DisplayMode::DateTime), c.dateLine) << c.found.name;
    EXPECT_EQ(fileLineText(e, DisplayMode::Attributes), c.attrLine) << c.found.name;
    // One mark, eight for the name, a blank, three for the extension, two more columns, eight for
    // the date, a blank and five for the time make 29.
    EXPECT_EQ(fileLineText(e, DisplayMode::DateTime).size(), 29u);
  }
}

// Three .TXT files, a .DOC, a file without extension and two directories, in name order.
struct ListTest : ::testing::Test {
  TestSink sink;
  FileList list;
  ListGeometry geometry;

  // C.TXT alone is read-only (0x21), and TXTDIR.TXT is a directory that shares its extension with
  // three files; the iteration and type-tagging tests depend on both. Some tests call this again
  // midway to read the same entries afresh.
  void SetUp() override {
    list.load({{"A.TXT", 0x20, 0, 0, 10}, {"B.DOC", 0x20, 0, 0, 20}, {"C.TXT", 0x21, 0, 0, 30},
               {"D", 0x20, 0, 0, 40}, {"E.TXT", 0x20, 0, 0, 50}, {"SUB", 0x10, 0, 0, 0},
               {"TXTDIR.TXT", 0x10, 0, 0, 0}},
              geometry);
  }
  // One character per entry in list order, so the character at offset i belongs to list position i
  // + 1.
  std::string marks() const {
    std::string s;
    for (const FileEntry& e : list.entries) s.push_back(e.tag == '>' ? '>' : '.');
    return s;
  }
  // Moving the bar does not change the current file name, which is held apart from the index, so
  // both steps are needed before a command that works from the name.
  void at(uint16_t index) {
    list.currentIndex = index;
    list.takeCurrentFileName();
  }
};

TEST_F(ListTest, ReadSetsTotalsAndTheSubdirectoryFlag) {
  EXPECT_EQ(list.count(), 7u);
  // 10 + 20 + 30 + 40 + 50; the two directories have size 0 and add nothing.
  EXPECT_EQ(list.listingTotal, 150u);
  EXPECT_EQ(list.subdirectoryFound, '+');
  FileList plain;
  plain.load({{"X", 0x20, 0, 0, 1}}, geometry);
  EXPECT_EQ(plain.subdirectoryFound, '-');
  FileList huge;  // sizes past 4 GB in all
  huge.load({{"A", 0x20, 0, 0, 0xF0000000u}, {"B", 0x20, 0, 0, 5ull << 30}, {"C", 0x20, 0, 0, 5}}, geometry);
  // The sum is 9395240965, which a 32-bit total could not hold.
  EXPECT_EQ(huge.listingTotal, 0xF0000000u + (5ull << 30) + 5);
  FileList endless;  // stops at the largest total rather than wrapping
  endless.load({{"A", 0x20, 0, 0, UINT64_MAX - 1}, {"B", 0x20, 0, 0, 2}}, geometry);
  // UINT64_MAX - 1 + 2 would wrap round to 0.
  EXPECT_EQ(endless.listingTotal, UINT64_MAX);
}

TEST_F(ListTest, SpaceTogglesFilesAndLeavesDirectoriesSilently) {
  at(1);
  list.toggleCurrentTag(sink);
  EXPECT_EQ(marks(), ">......");
  EXPECT_EQ(list.taggedCount, 1);
  EXPECT_EQ(list.fileLabel(), "Tagged Files");
  list.toggleCurrentTag(sink);
  EXPECT_EQ(list.taggedCount, 0);
  EXPECT_EQ(list.fileLabel(), "Current File");
  // Position 6 is the directory SUB: the key neither tags it nor reports anything, unlike the
  // commands that refuse with a message.
  at(6);
  list.toggleCurrentTag(sink);
  EXPECT_EQ(marks(), ".......");
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ListTest, ShiftSpaceUntagsWhenAnyIsTaggedThenTagsAllFiles) {
  at(2);
  list.toggleCurrentTag(sink);
  // One tagged file is enough to make this an untag; the next call finds no tags and marks the
  // five files, passing over the directories.
  list.tagOrUntagAll(sink);
  EXPECT_EQ(marks(), ".......");
  list.tagOrUntagAll(sink);
  EXPECT_EQ(marks(), ">>>>>..");
  EXPECT_EQ(list.taggedCount, 5);
  list.toggleAllTags(sink);
  EXPECT_EQ(marks(), ".......");
  EXPECT_TRUE(sink.messages.empty());
}

// The extension of the entry under the bar picks the group, and the state of that group picks the
// direction. A directory can name a group but is never marked itself, and it is refused when the
// files of its group are already tagged.
TEST_F(ListTest, TagOnType) {
  const std::string kRefused = "Directory entries can not be tagged!";
  struct Case {
    std::string before;  // marks set up first
    uint16_t cursor;
    std::string after;
    bool refused;
  };
  const Case cases[] = {
      {".......", 1, ">.>.>..", false},  // untagged .TXT: tags every .TXT file
      {">.>.>..", 3, ".......", false},  // tagged .TXT: untags them
      {".......", 7, ">.>.>..", false},  // directory TXTDIR.TXT: the files of its extension
      {".......", 6, "...>...", false},  // directory SUB: the files without extension
      {"...>...", 6, "...>...", true},   // ...already tagged: nothing changes
  };
  for (const Case& c : cases) {
    // The reload has to drop the tags of the case before: the fourth case expects D alone to be
    // marked, although the third has just tagged the .TXT files.
    SetUp();
    sink.messages.clear();
    for (size_t i = 0; i < c.before.size(); ++i)
      if (c.before[i] == '>') {
        // The list keeps its count apart from the entries, so a mark set by hand needs the count
        // raised with it.
        list.entries[i].tag = '>';
        ++list.taggedCount;
      }
    at(c.cursor);
    list.tagOnType(sink);
    EXPECT_EQ(marks(), c.after) << c.before << " at " << c.cursor;
    EXPECT_EQ(sink.messages.size(), c.refused ? 1u : 0u) << c.before << " at " << c.cursor;
    if (c.refused) {
      EXPECT_EQ(sink.messages[0], kRefused);
    }
  }
}

TEST_F(ListTest, TagAllWithOnlyDirectoriesRefusesAndAnEmptyListSaysNothing) {
  list.load({{"SUB", 0x10, 0, 0, 0}}, geometry);
  list.tagOrUntagAll(sink);
  EXPECT_EQ(sink.messages, std::vector<std::string>{"Directory entries can not be tagged!"});
  sink.messages.clear();
  // The same refusal as above, but the quiet flag holds the message back.
  list.tagOperation(FileList::TagOp::Tag, FileList::TagScope::All, sink, /*quiet=*/true);
  EXPECT_TRUE(sink.messages.empty());
  // With no entries there is nothing to refuse, so the three commands stay silent and the count
  // stays at 0.
  list.load({}, geometry);
  list.tagOrUntagAll(sink);
  list.tagOnType(sink);
  list.toggleCurrentTag(sink);
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(list.taggedCount, 0);
}

TEST_F(ListTest, IterationYieldsTaggedFilesInOrderAndRestoresTheCurrentFile) {
  // Tagged out of order on purpose: the files must come back in list order, 1, 3, 5.
  for (uint16_t i : {5, 1, 3}) {
    at(i);
    list.toggleCurrentTag(sink);
  }
  at(2);
  ASSERT_EQ(list.currentFileName(), "B.DOC");
  std::vector<std::string> yielded;
  bool more = true;
  while (more) {
    // The result is false together with the last file, not after it. Three tagged files give true,
    // true, false, so the body must still handle the file when the call returns false.
    more = list.nextIteratedFile();
    yielded.push_back(list.currentFileName() + "/" + list.currentAttrLetters());
    // The new value belongs to the file just yielded and has to reach its entry. For E.TXT no
    // further call follows, so endIteration() must store it.
    list.currentAttr = 0x01;  // a command changed the file's attributes
  }
  list.endIteration();
  EXPECT_EQ(yielded, (std::vector<std::string>{"A.TXT/a---", "C.TXT/ar--", "E.TXT/a---"}));
  EXPECT_EQ(list.currentFileName(), "B.DOC");
  for (size_t i : {0, 2, 4}) EXPECT_EQ(list.entries[i].attr, 0x01) << i;
  // B.DOC was the current file before and after the walk, but it was not tagged, so its attributes
  // must stay as loaded.
  EXPECT_EQ(list.entries[1].attr, 0x20);
}

TEST_F(ListTest, IterationWithoutTagsOrWithTheInputElsewhereYieldsTheCurrentEntry) {
  at(4);
  EXPECT_FALSE(list.nextIteratedFile());
  EXPECT_EQ(list.currentFileName(), "D");
  list.endIteration();
  at(1);
  list.toggleCurrentTag(sink);
  at(2);
  // A.TXT is tagged, yet with the input elsewhere the tags are ignored and the entry under the bar
  // is yielded as the one file.
  EXPECT_FALSE(list.nextIteratedFile(/*inputIsCurrentFile=*/false));
  EXPECT_EQ(list.currentFileName(), "B.DOC");
  list.endIteration();
}

// The first argument tells whether a directory is acceptable. An empty list is refused too, but
// without a message.
TEST_F(ListTest, CheckCurrentFile) {
  at(6);
  EXPECT_FALSE(list.checkCurrentFile(false, sink));
  EXPECT_EQ(sink.messages, std::vector<std::string>{
                               "File commands (including tagging) can not be performed on directory entries!"});
  EXPECT_TRUE(list.checkCurrentFile(true, sink));
  at(1);
  EXPECT_TRUE(list.checkCurrentFile(false, sink));
  list.load({}, geometry);
  sink.messages.clear();
  EXPECT_FALSE(list.checkCurrentFile(false, sink));
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ListTest, MaskCommands) {
  at(4);  // D, no extension
  EXPECT_TRUE(list.maskOnType());
  EXPECT_EQ(list.mask(), "*.");
  at(2);
  list.maskOnType();
  EXPECT_EQ(list.mask(), "*.DOC");
  list.clearMask();
  EXPECT_EQ(list.mask(), "*.*");

  list.setMask("*.C   ");  // padded by the element that shows it
  // The sink hands out its answers in order, and an empty optional stands for Esc.
  sink.answers = {std::nullopt, std::string("*.BAT")};
  EXPECT_FALSE(list.askMask(sink));  // Esc
  EXPECT_EQ(list.mask(), "*.C   ");
  EXPECT_TRUE(list.askMask(sink));
  EXPECT_EQ(list.mask(), "*.BAT");
  // The padding is trimmed before the mask is offered for editing, and the second prompt offers
  // the same text because Esc left the mask alone.
  EXPECT_EQ(sink.prompts, (std::vector<std::string>{"Enter filter:|*.C", "Enter filter:|*.C"}));
}

// A list shown in a window has no copy of its own: what the shell changes, it sees, and
// what it changes, the shell sees.
TEST(ShownListTest, SettingsAndBarAreTheShells) {
  settings::SettingsBlock settings;
  settings.setFileMask("*.TXT");
  settings.setCurrentFileName("C.TXT");
  uint16_t index = 3, items = 0;
  uint8_t row = 7;
  FileList list(settings, index, row, items);
  EXPECT_EQ(list.mask(), "*.TXT");
  EXPECT_EQ(list.currentFileName(), "C.TXT");
  EXPECT_EQ(list.currentIndex, 3);

  index = 2;  // the shell moved the bar
  row = 6;
  // The bar points at position 2, but nothing has been loaded yet, so there is no entry to return.
  EXPECT_EQ(list.currentEntry(), nullptr);
  // Without a pending position the load would put the bar back on the first entry, as
  // PendingCursorIsUsedOnceWhenItFits shows.
  list.pendingCursor = ListPosition{index, row};
  list.load({{"A.TXT", 0x20, 0, 0, 1}, {"B.TXT", 0x20, 0, 0, 2}, {"C.TXT", 0x20, 0, 0, 3}}, ListGeometry{});
  EXPECT_EQ(items, 3);
  EXPECT_EQ(list.currentEntry()->fileName(), "B.TXT");

  list.clearMask();
  EXPECT_EQ(settings.fileMask(), "*.*");
  // C.DOC is not in the list and the bar stands on B.TXT, so the resulting *.DOC proves that the
  // mask comes from the current file name and not from the entry under the bar.
  settings.setCurrentFileName("C.DOC");
  list.maskOnType();
  list.chooseOrder('B');
  list.toggleDisplayMode();
  EXPECT_EQ(settings.fileMask(), "*.DOC");
  EXPECT_EQ(settings.sortDirection(), 'D');
  EXPECT_EQ(settings.orderLabel(), list.orderLabelOffset());
  EXPECT_EQ(settings.fileDisplayMode(), 1);

  TestSink sink;
  list.tagOperation(FileList::TagOp::Tag, FileList::TagScope::All, sink);
  // The walk is left after one of three files; endIteration() must still put C.DOC back.
  EXPECT_TRUE(list.nextIteratedFile());
  EXPECT_EQ(settings.currentFileName(), "A.TXT");
  list.endIteration();
  EXPECT_EQ(settings.currentFileName(), "C.DOC");
}

TEST_F(ListTest, IndexOfNameIgnoresCaseAndTakesTheFirstMatch) {
  // name12 is the name padded to eight, a blank and the extension padded to three. The index
  // counts from 1, and 0 means not found; a partial extension such as TX does not match TXT.
  struct Case { std::string name12; uint16_t index; };
  const Case cases[] = {
      {"e        txt", 5}, {"D           ", 4}, {"TXTDIR   TXT", 7}, {"NOPE     X  ", 0}, {"E        TX ", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(list.indexOfName(c.name12), c.index) << c.name12;
}

TEST_F(ListTest, PendingCursorIsUsedOnceWhenItFits) {
  // The first load takes this position and clears it, so the second load falls back to the first
  // entry.
  list.pendingCursor = ListPosition{6, 10};
  SetUp();
  EXPECT_EQ(list.currentIndex, 6);
  EXPECT_EQ(list.cursorRow, 10);
  SetUp();
  EXPECT_EQ(list.currentIndex, 1);
  // Only seven entries are loaded, so position 8 is dropped together with its row.
  list.pendingCursor = ListPosition{8, 10};  // beyond the count
  SetUp();
  EXPECT_EQ(list.currentIndex, 1);
  EXPECT_EQ(list.cursorRow, 5);
}

TEST_F(ListTest, OrderAndModeCommands) {
  // A lower-case letter works like the capital used in SettingsAndBarAreTheShells.
  EXPECT_TRUE(list.chooseOrder('b'));
  EXPECT_EQ(list.order().direction, 'D');
  EXPECT_EQ(list.order().offset, 13);
  EXPECT_EQ(list.orderLabelOffset(), 10);
  list.toggleDisplayMode();
  EXPECT_EQ(list.mode(), DisplayMode::Attributes);
  list.toggleDisplayMode();
  EXPECT_EQ(list.mode(), DisplayMode::DateTime);
}

}  // namespace
}  // namespace files
