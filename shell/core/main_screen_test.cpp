// Tests for the main screen: paint in 25 and 50 rows, information elements and their formats.
#include "shell/core/main_screen.h"

#include <gtest/gtest.h>

#include "platform/pc/headless_console.h"
#include "platform/screen/display.h"

namespace core {
using settings::ColourItem;
namespace {

TEST(InformationElements, NumbersTakeALargerUnitAndPathsAreCutToTheirFields) {
  // Units step by 1000 and the quotient is cut, not rounded: 12345678 gives 12345 KB. The unit and
  // its blank take three of the field's cells, so width 8 leaves five digits: 99'999'999 still
  // fits as 99999 KB, while 100'000'000 would need six digits and goes on to 100 MB.
  struct NumberCase {
    uint64_t n;
    int width;
    std::string_view shown;
  };
  // Width 8 is the Size field, 10 the Free field.
  const NumberCase numbers[] = {
      {1048576, 10, "   1048 KB"},      {999999, 10, "    999999"},   {0, 4, "   0"},
      {12345678, 11, "   12345 KB"},    {4294967295u, 10, "4294967 KB"},
      {0, 8, "       0"},              {99'999'999, 8, "99999 KB"},  {100'000'000, 8, "  100 MB"},
      {123'456'789, 8, "  123 MB"},     {4'294'967'296, 8, " 4294 MB"}, {5ull << 30, 8, " 5368 MB"},
      {14'600'000'000, 8, "14600 MB"},  {99'999'999'999, 8, "99999 MB"}, {100'000'000'000, 8, "  100 GB"},
      {5ull << 30, 10, "5368709 KB"},   {9'999'999'999, 10, "9999999 KB"}, {10'000'000'000, 10, "  10000 MB"},
      {2'000'000'000'000, 10, "2000000 MB"}, {UINT64_MAX, 8, "18446 PB"}, {UINT64_MAX, 10, "  18446 PB"},
  };
  for (const NumberCase& c : numbers) EXPECT_EQ(numberElement(c.n, c.width), c.shown) << c.n;

  // A closing backslash is dropped. A path too long for its field keeps its end: of 30 characters
  // in a field of 23, "*" takes one cell and the last 22 follow, hence substr(8).
  struct PathCase {
    std::string_view path;
    int width;
    std::string shown;
  };
  const std::string thirty = "C:\\ABCDEFG\\IJKLMNOP\\QRSTUVWXYZ";
  ASSERT_EQ(thirty.size(), 30u);
  const PathCase paths[] = {
      {"C:\\", 23, "C:"},
      {"C:\\DOS\\", 23, "C:\\DOS"},
      {thirty, 23, "*" + thirty.substr(8)},
      {"D:\\TARGET", 17, "D:\\TARGET"},
  };
  for (const PathCase& c : paths) EXPECT_EQ(pathElement(c.path, c.width), c.shown) << c.path;
}

struct MainScreenTest : ::testing::Test {
  // Members are built in order and destroyed in reverse, so the console is there before the shell
  // and outlives it.
  pc::HeadlessConsole console{50};
  Shell shell;
};

TEST_F(MainScreenTest, PaintsLabelsShadowsAndTheVariablesLine) {
  paintMainScreen(shell);
  screen::Screen& v = shell.video();
  // Some rows hold only blanks, such as 4,8 and 4,9; there the colour alone tells the window from
  // its shadow.
  struct Cell {
    int row, col;
    std::string_view text;
    ColourItem colour;
  };
  const Cell cells[] = {
      {3, 3, "Pages", ColourItem::Entries},           {3, 12, "Tools on Page:", ColourItem::Entries},
      {3, 31, "Directory Tree", ColourItem::Entries}, {4, 31, "Drives: \\ or /", ColourItem::Entries},
      {3, 51, "%d=", ColourItem::Entries},            {4, 49, "\x12 %m=", ColourItem::Entries},
      {4, 68, "Order:", ColourItem::Entries},         {21, 49, "Files:    /", ColourItem::Entries},
      {21, 65, "Size:", ColourItem::Entries},         {21, 31, "Free:", ColourItem::Entries},
      {21, 12, "%i=", ColourItem::Entries},           {2, 0, "  ", ColourItem::Desktop},
      {24, 0, "  %1=             %2=             %o=             %t=", ColourItem::CommandLines},
      {4, 8, " ", ColourItem::Entries},               {4, 9, " ", ColourItem::Shadows},
      {22, 2, "\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC", ColourItem::Shadows},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(v.readText(c.row, c.col, int(c.text.size())), c.text) << c.row << "," << c.col;
    // Only the first cell's colour is compared; it stands for the whole label.
    EXPECT_EQ(v.attrAt(c.row, c.col), shell.colour(c.colour)) << c.row << "," << c.col;
  }
  EXPECT_EQ(v.charAt(21, 9), 0xDC) << "bottom shadow under the right shadow";
}

TEST_F(MainScreenTest, FiftyRowsMoveTheLowerPartAndGrowTheWindows) {
  ASSERT_EQ(screen::setVideoRows(50), 50);
  // The 25 extra rows are set by hand and must be there before the layout is adjusted, and the
  // layout before the paint. Lower rows then move by 25: 24 to 49, 21 to 46, 22 to 47.
  shell.layout.extraRows = 25;
  adjustLayoutForRows(shell);
  paintMainScreen(shell);
  shell.settings.setVariable1("README.TXT");
  // The argument is a bit number, not a mask: 2 is RedrawVariable1 (0x0004), 3 is RedrawFileCount
  // (0x0008).
  drawElement(shell, 2);
  drawElement(shell, 3);
  screen::Screen& v = shell.video();
  EXPECT_EQ(v.readText(49, 0, 5), "  %1=");
  EXPECT_EQ(v.readText(49, 5, 12), "README.TXT  ");
  EXPECT_EQ(shell.settings.variable1(), "README.TXT  ") << "padded in its own storage";
  EXPECT_EQ(v.readText(46, 31, 5), "Free:");
  EXPECT_EQ(v.readText(46, 60, 4), "0   ");
  EXPECT_EQ(v.readText(3, 3, 5), "Pages") << "rows above 10 stay";
  EXPECT_EQ(v.charAt(47, 2), 0xDC);
  EXPECT_EQ(shell.window(kFilesWindow).bottom, 45);
  // The rows run from 5 to 45, so 45 - 5 + 1 = 41 entries fit.
  EXPECT_EQ(shell.window(kToolsOnPageWindow).capacity, 41);
  EXPECT_EQ(shell.window(kJobListWindow).top, 13);
  EXPECT_TRUE(shell.layout.popupsShifted);
}

TEST_F(MainScreenTest, FileBarGivesTheCurrentFileName) {
  // Bar text is a mark, eight cells of name, a blank and three of extension. The mark is left out,
  // the padding trimmed, and the dot appears only when there is an extension.
  struct Case {
    std::string_view bar;
    std::string_view name;
  };
  const Case cases[] = {{" README   TXT", "README.TXT"}, {" MAKEFILE    ", "MAKEFILE"}, {">A        C  ", "A.C"}};
  for (const Case& c : cases) EXPECT_EQ(fileNameOfBar(c.bar), c.name) << c.bar;

  WindowRecord& files = shell.window(kFilesWindow);
  EXPECT_EQ(files.itemCount, 0);
  drawWindow(shell, files, RedrawContents);
  drawHighlightBars(shell, kFilesWindow);
  EXPECT_EQ(shell.settings.currentFileName(), "") << "an empty window has no current file";
  EXPECT_EQ(shell.video().attrAt(5, 49), shell.colour(ColourItem::Entries)) << "and no bar";
}

TEST_F(MainScreenTest, ABarOutsideItsListIsBroughtBack) {
  // The index is held to the count and the row to the window, then the row is lowered if entry 1
  // would start below the top. Index 3 at row 15 becomes row 5 + 2 = 7; index 11 of 10 becomes 10,
  // at row 14.
  struct Case {
    uint16_t count, index;
    int row;
    uint16_t wantIndex;
    int wantRow;
  };
  // Tools on Page: rows 5-20.
  const Case cases[] = {{10, 1, 0, 1, 5}, {10, 11, 15, 10, 14}, {10, 3, 15, 3, 7}, {30, 25, 40, 25, 20}};
  WindowRecord& w = shell.window(kToolsOnPageWindow);
  w.lineText = [](uint16_t i) { return "R" + std::to_string(i); };
  for (const Case& c : cases) {
    w.itemCount = c.count;
    w.currentIndex = c.index;
    w.cursorRow = uint8_t(c.row);
    drawWindow(shell, w, RedrawContents);
    highlightBar(shell, w, true);
    EXPECT_EQ(w.currentIndex, c.wantIndex);
    EXPECT_EQ(w.cursorRow, c.wantRow);
    // The top row shows the current index less the rows above the bar: 25 - (20 - 5) = 10, so
    // "R10".
    const std::string first = "R" + std::to_string(c.wantIndex - (c.wantRow - 5));
    EXPECT_EQ(shell.video().readText(5, 11, int(first.size())), first) << "the list starts where the bar says";
    const std::string current = "R" + std::to_string(c.wantIndex);
    EXPECT_EQ(shell.video().readText(c.wantRow, 11, int(current.size())), current);
  }
}

TEST_F(MainScreenTest, ShowFileByNamePutsTheEntryUnderTheBar) {
  WindowRecord& files = shell.window(kFilesWindow);
  files.itemCount = 40;
  files.lineText = [](uint16_t i) { return " FILE" + std::to_string(i); };
  // The lookup gets the name in its padded form, eight cells, a blank and the extension. An answer
  // of 0 means not found.
  struct TwoFiles : NoFileManager {
    uint16_t fileIndexOf(std::string_view n) const override { return n == "FILE30   TXT" ? 30 : n == "FILE3    TXT" ? 3 : 0; }
  } twoFiles;
  shell.setFileManager(&twoFiles);
  files.cursorRow = 10;
  showFileByName(shell, "FILE30.TXT");
  EXPECT_EQ(files.currentIndex, 30);
  EXPECT_EQ(files.cursorRow, 10);
  EXPECT_EQ(shell.video().readText(10, 49, 7), " FILE30");
  showFileByName(shell, "FILE3.TXT");
  EXPECT_EQ(files.currentIndex, 3);
  // Keeping row 10 would need the list to start at 3 - 5 = -2, so the bar moves up to 5 + 2 = 7.
  EXPECT_EQ(files.cursorRow, 7) << "an entry near the top starts the list";
  showFileByName(shell, "NONE.TXT");
  EXPECT_EQ(files.currentIndex, 1);
  EXPECT_EQ(files.cursorRow, 5);
  // twoFiles ends with this body while the shell lives on in the fixture, so the shell must drop
  // its pointer first.
  shell.setFileManager(nullptr);
}

}  // namespace
}  // namespace core
