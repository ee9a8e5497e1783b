// Drawing the viewer's rows into the text screen.
#include "viewer/view_screen.h"

namespace viewer {

namespace {
constexpr std::string_view kTitleField = " ZEPHVIEW read-only \x10 ";
static_assert(kTitleField.size() == 22);
static_assert(kCommandLine.size() == screen::kColumns);
}  // namespace

std::string titleLine(std::string_view fileName) {
  std::string t(kTitleField);
  t += fileName;
  // Pads a short name and cuts a long one: 80 columns less the 22 of the field leave 58 for it.
  t.resize(screen::kColumns, ' ');
  return t;
}

void drawStatusRow(screen::Screen& s, int row, std::string_view text, uint8_t attr, int width) {
  // Columns from width on keep what they showed.
  s.fill({row, 0, row, width - 1}, ' ', attr);
  s.write(row, 0, text.substr(0, static_cast<size_t>(width)), attr);
}

void drawTextRow(screen::Screen& s, int row, std::string_view bytes, uint8_t attr) {
  s.fill({row, 0, row, screen::kColumns - 1}, ' ', attr);
  int col = 0;
  for (char c : bytes) {
    if (col >= screen::kColumns) break;
    if (c == '\t') {
      // Column 5 moves to 8 and column 8 to 16; from 75 the result is 80, which the check above
      // catches on the next byte.
      col = (col / 8 + 1) * 8;  // the blanks are already there
      continue;
    }
    s.putCell(row, col++, {static_cast<uint8_t>(c), attr});
  }
}

}  // namespace viewer
