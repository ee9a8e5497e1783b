// Screen rows for 25, 43 and 50 rows: the extra-rows shift lives here and nowhere else.
#pragma once

#include <cstdint>
#include <string_view>

namespace core {

struct Layout {
  int extraRows = 0;          // 0, 18 or 25
  bool popupsShifted = false; // the message box and tool list group (shiftPopups)

  int screenRows() const { return 25 + extraRows; }
  // Main-screen rows from row 10 down move by the extra rows.
  int mainRow(int row25) const { return row25 >= 10 ? row25 + extraRows : row25; }
  // Fixed pop-up screens move down by 6 rows when there are extra rows.
  int popupRow(int row25) const { return extraRows ? row25 + 6 : row25; }
  // The message box (and the tool list group) moves by 8 while the group is shifted.
  int boxRow(int row25) const { return popupsShifted ? row25 + 8 : row25; }
  int toolListRow(int row25) const { return popupsShifted ? row25 + 6 : row25; }
};

// A fixed text of a screen at its 25-row place, moved by the screen's own row rule.
struct ScreenText {
  int row;
  int col;
  std::string_view text;
};

}  // namespace core
