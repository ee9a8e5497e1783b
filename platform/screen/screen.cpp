// The text screen's cell operations: writing, filling, frames, save/restore and scrolling.
#include "platform/screen/screen.h"

#include <algorithm>

namespace screen {
namespace {

// Keeps the screen as one row-major vector in which (row, col) lies at row * kColumns + col. The
// constructor, setRows and clear keep its size at rows_ * kColumns, and the other methods rely on
// that. Coordinates may lie outside the screen: single-cell access checks its bounds, while fill,
// save and the scrolls first clamp their rectangle. frame and restore write through putCell and so
// clip cell by cell, and the scrolls finish by calling fill for the freed row.
struct BorderChars {
  uint8_t topLeft, top, topRight, side, bottomLeft, bottomRight;
};

// frame() uses the Border value as index, so the rows must stay in the order of that enum. The top
// character serves for the bottom edge too, and one side character for both sides.
constexpr BorderChars kBorders[] = {
    {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC},  // Double
    {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9},  // Single
    {0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2},  // Shaded
};

bool validRows(int rows) { return rows == 25 || rows == 43 || rows == 50; }

}  // namespace

// rows_ is declared before cells_ and so is set first; the buffer is sized from the checked count.
// An unsupported count falls back to 25 rows, 2000 cells.
Screen::Screen(int rows) : rows_(validRows(rows) ? rows : 25), cells_(rows_ * kColumns) {}

bool Screen::setRows(int rows) {
  // Refused before anything is touched, so a false return leaves contents and cursor as they were.
  if (!validRows(rows)) return false;
  rows_ = rows;
  cells_.assign(rows_ * kColumns, Cell{});
  // Shrinking from 50 to 25 rows brings a cursor on row 49 up to 24. The column needs no such
  // step, as the width is fixed.
  cursorRow_ = std::min(cursorRow_, rows_ - 1);
  return true;
}

Cell Screen::cell(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= kColumns) return Cell{};
  return cells_[row * kColumns + col];
}

std::string Screen::readText(int row, int col, int len) const {
  std::string out;
  if (row < 0 || row >= rows_ || col < 0 || col >= kColumns || len <= 0) return out;
  int end = std::min(kColumns, col + len);
  for (int c = col; c < end; ++c) out.push_back(static_cast<char>(cells_[row * kColumns + c].ch));
  return out;
}

void Screen::write(int row, int col, std::string_view text, uint8_t attr) {
  if (row < 0 || row >= rows_) return;
  for (size_t i = 0; i < text.size(); ++i) {
    int c = col + static_cast<int>(i);
    if (c >= kColumns) break;
    // Characters left of the screen are skipped but still counted: "abcd" at column -2 puts "cd"
    // in columns 0 and 1.
    if (c >= 0) cells_[row * kColumns + c] = Cell{static_cast<uint8_t>(text[i]), attr};
  }
}

void Screen::writeChars(int row, int col, std::string_view text) {
  if (row < 0 || row >= rows_) return;
  for (size_t i = 0; i < text.size(); ++i) {
    int c = col + static_cast<int>(i);
    if (c >= kColumns) break;
    if (c >= 0) cells_[row * kColumns + c].ch = static_cast<uint8_t>(text[i]);
  }
}

void Screen::putCell(int row, int col, Cell c) {
  if (row < 0 || row >= rows_ || col < 0 || col >= kColumns) return;
  cells_[row * kColumns + col] = c;
}

void Screen::fill(Rect r, std::optional<uint8_t> ch, std::optional<uint8_t> attr) {
  // A rectangle wholly outside ends up with top > bottom or left > right, and the loops then don't
  // run.
  int top = std::max(r.top, 0), bottom = std::min(r.bottom, rows_ - 1);
  int left = std::max(r.left, 0), right = std::min(r.right, kColumns - 1);
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      Cell& cl = cells_[row * kColumns + col];
      if (ch) cl.ch = *ch;
      if (attr) cl.attr = *attr;
    }
  }
}

void Screen::frame(Rect r, Border style, uint8_t attr) {
  // A smaller rectangle has no room for four separate corners.
  if (r.height() < 2 || r.width() < 2) return;
  const BorderChars& b = kBorders[static_cast<int>(style)];
  for (int col = r.left + 1; col < r.right; ++col) {
    putCell(r.top, col, {b.top, attr});
    putCell(r.bottom, col, {b.top, attr});
  }
  for (int row = r.top + 1; row < r.bottom; ++row) {
    putCell(row, r.left, {b.side, attr});
    putCell(row, r.right, {b.side, attr});
  }
  putCell(r.top, r.left, {b.topLeft, attr});
  putCell(r.top, r.right, {b.topRight, attr});
  putCell(r.bottom, r.left, {b.bottomLeft, attr});
  putCell(r.bottom, r.right, {b.bottomRight, attr});
}

void Screen::clear(uint8_t attr) { cells_.assign(rows_ * kColumns, Cell{' ', attr}); }

SavedBlock Screen::save(Rect r) const {
  SavedBlock block;
  // The block records the clipped rectangle, not the requested one, so its cell count agrees with
  // the size check in restore().
  block.rect = {std::max(r.top, 0), std::max(r.left, 0), std::min(r.bottom, rows_ - 1),
                std::min(r.right, kColumns - 1)};
  if (block.rect.height() <= 0 || block.rect.width() <= 0) return block;
  block.cells.reserve(block.rect.height() * block.rect.width());
  for (int row = block.rect.top; row <= block.rect.bottom; ++row)
    for (int col = block.rect.left; col <= block.rect.right; ++col)
      block.cells.push_back(cells_[row * kColumns + col]);
  return block;
}

void Screen::restore(const SavedBlock& block) {
  const Rect& r = block.rect;
  if (r.height() <= 0 || r.width() <= 0) return;
  // The loop below indexes block.cells unchecked, so a block with too few cells must be turned
  // away here.
  if (block.cells.size() != static_cast<size_t>(r.height() * r.width())) return;
  size_t i = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) putCell(row, col, block.cells[i++]);
}

void Screen::scrollUp(Rect r, uint8_t fillAttr) {
  int top = std::max(r.top, 0), bottom = std::min(r.bottom, rows_ - 1);
  int left = std::max(r.left, 0), right = std::min(r.right, kColumns - 1);
  // Without this return, rows 30 to 40 on a 25-row screen would clamp to bottom 24, and the
  // closing fill would blank row 24.
  if (top > bottom || left > right) return;
  // Goes downwards so that a row is copied before it is overwritten. A one-row region skips the
  // loop and is just blanked.
  for (int row = top; row < bottom; ++row)
    std::copy_n(&cells_[(row + 1) * kColumns + left], right - left + 1, &cells_[row * kColumns + left]);
  fill({bottom, left, bottom, right}, ' ', fillAttr);
}

void Screen::scrollDown(Rect r, uint8_t fillAttr) {
  int top = std::max(r.top, 0), bottom = std::min(r.bottom, rows_ - 1);
  int left = std::max(r.left, 0), right = std::min(r.right, kColumns - 1);
  if (top > bottom || left > right) return;
  // Runs from the bottom up for the same reason: starting at the top would smear the first row
  // over the whole region.
  for (int row = bottom; row > top; --row)
    std::copy_n(&cells_[(row - 1) * kColumns + left], right - left + 1, &cells_[row * kColumns + left]);
  fill({top, left, top, right}, ' ', fillAttr);
}

// Stored as given, without clamping to the screen.
void Screen::setCursor(int row, int col) {
  cursorRow_ = row;
  cursorCol_ = col;
}

}  // namespace screen
