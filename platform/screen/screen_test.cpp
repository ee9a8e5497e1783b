// Cell operations of the text screen: writes, fills, frames, save/restore, scrolling.
#include "platform/screen/screen.h"

#include <gtest/gtest.h>

namespace screen {
namespace {

// Fills every cell with a distinct character/attribute so moves and overwrites show.
Screen patterned() {
  Screen s;
  // Letters repeat every 26 columns, but the attribute holds the row number. Cell (4, 10) is 'O'
  // with attribute 4, so a shift by one row or column shows.
  for (int r = 0; r < s.rows(); ++r)
    for (int c = 0; c < kColumns; ++c)
      s.putCell(r, c, {static_cast<uint8_t>('A' + (r + c) % 26), static_cast<uint8_t>(r)});
  return s;
}

TEST(Screen, WriteClipsAtTheRightEdgeAndIgnoresRowsOutside) {
  Screen s;
  // Columns 77 to 79 have room for three of the five letters.
  s.write(3, 77, "HELLO", 0x1E);
  // Ten characters are asked for from column 76, but the row ends after four.
  EXPECT_EQ(s.readText(3, 76, 10), " HEL");
  EXPECT_EQ(s.attrAt(3, 79), 0x1E);
  EXPECT_EQ(s.charAt(4, 0), ' ');  // no wrap onto the next row
  s.write(-2, 0, "x", 0x70);
  s.write(25, 0, "x", 0x70);
  // The first two letters fall left of column 0 and are dropped, so 'c' lands in column 0.
  s.write(5, -2, "abcd", 0x70);
  EXPECT_EQ(s.readText(5, 0, 3), "cd ");
  EXPECT_EQ(s.cell(25, 0), Cell{});  // reading outside gives a blank, not garbage
}

TEST(Screen, WriteCharsKeepsAttributesAndRecolourKeepsText) {
  Screen s;
  s.write(1, 10, "abcdef", 0x17);
  s.writeChars(1, 12, "XY");
  EXPECT_EQ(s.readText(1, 10, 6), "abXYef");
  EXPECT_EQ(s.attrAt(1, 12), 0x17);
  // Corners are inclusive: columns 11 to 13 change, and 10 and 14 are checked below as the
  // untouched neighbours.
  s.recolour({1, 11, 1, 13}, 0x4F);
  EXPECT_EQ(s.readText(1, 10, 6), "abXYef");
  EXPECT_EQ(s.attrAt(1, 10), 0x17);
  EXPECT_EQ(s.attrAt(1, 11), 0x4F);
  EXPECT_EQ(s.attrAt(1, 13), 0x4F);
  EXPECT_EQ(s.attrAt(1, 14), 0x17);
}

TEST(Screen, FillClipsToTheScreen) {
  Screen s;
  // Clipped to rows 23 and 24 and columns 78 and 79, four cells in all.
  s.fill({23, 78, 30, 90}, 0xB0, 0x31);
  EXPECT_EQ(s.cell(24, 79), (Cell{0xB0, 0x31}));
  EXPECT_EQ(s.cell(23, 78), (Cell{0xB0, 0x31}));
  EXPECT_EQ(s.cell(22, 79), Cell{});
  EXPECT_EQ(s.cell(24, 77), Cell{});
  // A missing attribute means keep, so the new 'z' cells stay in the default 0x07.
  s.fill({0, 0, 0, 2}, 'z', std::nullopt);
  EXPECT_EQ(s.cell(0, 1), (Cell{'z', 0x07}));
}

TEST(Screen, FrameStyles) {
  struct Case {
    Border style;
    const char* top;     // top row, left to right
    const char* middle;  // a middle row
    const char* bottom;
  };
  const Case cases[] = {
      {Border::Double, "\xC9\xCD\xCD\xBB", "\xBA..\xBA", "\xC8\xCD\xCD\xBC"},
      {Border::Single, "\xDA\xC4\xC4\xBF", "\xB3..\xB3", "\xC0\xC4\xC4\xD9"},
      {Border::Shaded, "\xB2\xB2\xB2\xB2", "\xB2..\xB2", "\xB2\xB2\xB2\xB2"},
  };
  for (const Case& c : cases) {
    Screen s;
    // The dots cover the same 4 x 4 rectangle as the frame, so they survive just in its 2 x 2
    // inside.
    s.fill({2, 5, 5, 8}, '.', 0x07);
    s.frame({2, 5, 5, 8}, c.style, 0x3F);
    EXPECT_EQ(s.readText(2, 5, 4), c.top);
    EXPECT_EQ(s.readText(3, 5, 4), c.middle);  // the inside is left as it was
    EXPECT_EQ(s.readText(4, 5, 4), c.middle);
    EXPECT_EQ(s.readText(5, 5, 4), c.bottom);
    EXPECT_EQ(s.attrAt(5, 8), 0x3F);
    EXPECT_EQ(s.attrAt(3, 6), 0x07);
    EXPECT_EQ(s.charAt(2, 4), ' ');
    EXPECT_EQ(s.charAt(6, 5), ' ');
  }
}

TEST(Screen, SaveAndRestoreBringBackTextAndColours) {
  Screen s = patterned();
  const Screen before = s;
  SavedBlock block = s.save({4, 10, 9, 40});
  // Rows 4 to 9 are 6 and columns 10 to 40 are 31, since both ends count.
  ASSERT_EQ(block.cells.size(), 6u * 31u);
  // Overwrites the whole screen, so the old cells found inside the rectangle can only come from
  // the block, and a restore that spilled over its edge would show outside.
  s.fill({0, 0, 24, 79}, ' ', 0x70);
  s.restore(block);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < kColumns; ++c) {
      bool inside = r >= 4 && r <= 9 && c >= 10 && c <= 40;
      EXPECT_EQ(s.cell(r, c), inside ? before.cell(r, c) : (Cell{' ', 0x70})) << r << "," << c;
    }
}

TEST(Screen, SaveClipsAtTheEdgeAndRestoreRejectsAMismatchedBlock) {
  Screen s = patterned();
  // Rows 20 to 24 and columns 70 to 79 remain after clipping, 50 cells.
  SavedBlock block = s.save({20, 70, 30, 90});
  EXPECT_EQ(block.rect.bottom, 24);
  EXPECT_EQ(block.rect.right, 79);
  EXPECT_EQ(block.cells.size(), 5u * 10u);
  // Leaves 49 cells for a rectangle of 50, which restore() must refuse as a whole.
  block.cells.pop_back();
  // Blanks the pattern first; otherwise (20, 70) would still hold its old letter and a refused
  // restore couldn't be told from a performed one.
  s.clear();
  s.restore(block);  // a damaged block must not write past its cells
  EXPECT_EQ(s.cell(20, 70), (Cell{' ', 0x07}));
}

TEST(Screen, ScrollMovesOnlyTheRegionAndBlanksTheFreedRow) {
  const Screen before = patterned();
  const Rect region{5, 20, 10, 30};
  // Both copies start from the same pattern, so either direction is compared with the unscrolled
  // original.
  Screen up = before, down = before;
  up.scrollUp(region, 0x1F);
  down.scrollDown(region, 0x2F);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < kColumns; ++c) {
      bool inside = r >= 5 && r <= 10 && c >= 20 && c <= 30;
      if (!inside) {
        ASSERT_EQ(up.cell(r, c), before.cell(r, c)) << r << "," << c;
        ASSERT_EQ(down.cell(r, c), before.cell(r, c)) << r << "," << c;
        continue;
      }
      // Scrolling up, row 5 shows the old row 6 and row 10 is the freed one. Copying in the wrong
      // order would repeat a single row through the region and fail here.
      EXPECT_EQ(up.cell(r, c), (r == 10 ? Cell{' ', 0x1F} : before.cell(r + 1, c))) << r << "," << c;
      // The mirror case: row 10 shows the old row 9, and row 5 is freed.
      EXPECT_EQ(down.cell(r, c), (r == 5 ? Cell{' ', 0x2F} : before.cell(r - 1, c))) << r << "," << c;
    }
}

TEST(Screen, SetRowsAcceptsOnlyVideoModes) {
  Screen s;
  s.write(0, 0, "x", 0x70);
  s.setCursor(24, 5);
  // After these refusals the row count and the 'x' must be unchanged, as the next two checks show.
  for (int rows : {24, 30, 0, -1, 51}) EXPECT_FALSE(s.setRows(rows)) << rows;
  EXPECT_EQ(s.rows(), 25);
  EXPECT_EQ(s.charAt(0, 0), 'x');
  ASSERT_TRUE(s.setRows(50));
  EXPECT_EQ(s.rows(), 50);
  EXPECT_EQ(s.cells().size(), 50u * 80u);
  // A successful resize also clears, so the 'x' is gone.
  EXPECT_EQ(s.charAt(0, 0), ' ');
  s.write(49, 0, "bottom", 0x07);
  EXPECT_EQ(s.readText(49, 0, 6), "bottom");
  ASSERT_TRUE(s.setRows(25));
  // Row 49 lies outside again, so reading it gives the default blank and not the "bottom" text
  // written there.
  EXPECT_EQ(s.cell(49, 0), Cell{});
  EXPECT_LT(s.cursorRow(), 25);
}

}  // namespace
}  // namespace screen
