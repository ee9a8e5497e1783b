// The text screen: rows x 80 cells of (CP437 character, attribute), as text-mode video memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace screen {

constexpr int kColumns = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Inclusive corners, as the BIOS scroll and the screen kit take them.
struct Rect {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  int height() const { return bottom - top + 1; }
  int width() const { return right - left + 1; }
};

// The three pop-up border styles: double line, single line, shaded block 0xB2.
enum class Border { Double, Single, Shaded };

enum class CursorShape { Normal, Hidden };

// A saved rectangle, as the screen kit's save-area routines keep it.
struct SavedBlock {
  Rect rect;
  std::vector<Cell> cells;
};

class Screen {
 public:
  explicit Screen(int rows = 25);

  int rows() const { return rows_; }
  // Resizes the buffer to 25, 43 or 50 rows and clears it; false for any other count.
  bool setRows(int rows);

  Cell cell(int row, int col) const;
  uint8_t charAt(int row, int col) const { return cell(row, col).ch; }
  uint8_t attrAt(int row, int col) const { return cell(row, col).attr; }
  // Characters from (row, col) on, at most len of them, clipped at the row's end.
  std::string readText(int row, int col, int len) const;

  // Writes clip at the right edge and at the last row; out-of-range calls do nothing.
  void write(int row, int col, std::string_view text, uint8_t attr);
  void writeChars(int row, int col, std::string_view text);  // keeps the attributes
  void putCell(int row, int col, Cell c);
  void fill(Rect r, std::optional<uint8_t> ch, std::optional<uint8_t> attr);
  void recolour(Rect r, uint8_t attr) { fill(r, std::nullopt, attr); }
  void frame(Rect r, Border style, uint8_t attr);
  void clear(uint8_t attr = 0x07);

  SavedBlock save(Rect r) const;
  void restore(const SavedBlock& block);

  // Scroll the rectangle by one row; the freed row is filled with blanks in fillAttr.
  void scrollUp(Rect r, uint8_t fillAttr);
  void scrollDown(Rect r, uint8_t fillAttr);

  void setCursor(int row, int col);
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  void setCursorShape(CursorShape s) { cursorShape_ = s; }
  CursorShape cursorShape() const { return cursorShape_; }
  bool cursorVisible() const { return cursorShape_ != CursorShape::Hidden; }

  // Attribute bit 7: blink (true, the BIOS default) or bright background (false).
  void setBlink(bool on) { blink_ = on; }
  bool blink() const { return blink_; }

  const std::vector<Cell>& cells() const { return cells_; }

 private:
  int rows_;
  std::vector<Cell> cells_;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
  CursorShape cursorShape_ = CursorShape::Normal;
  bool blink_ = true;
};

}  // namespace screen
