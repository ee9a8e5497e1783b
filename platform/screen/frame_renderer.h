// Turns successive screen frames into the fewest terminal bytes: changed cells only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen/screen.h"
#include "platform/screen/terminal_caps.h"

namespace screen {

// How an attribute shows on a terminal: ANSI colour numbers and the attributes used
// where colours run out.
struct Pen {
  int fg = 7;  // ANSI colour number; unused on a monochrome terminal
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// The DOS attribute's colours in ANSI order (DOS has blue and red swapped).
constexpr int dosToAnsi(int d) { return (d & 8) | ((d & 1) << 2) | (d & 2) | ((d & 4) >> 2); }

// Bit 7 is a bright background unless blinking is on.
Pen penFor(uint8_t attr, bool blink, const TerminalCaps& caps);

class FrameRenderer {
 public:
  explicit FrameRenderer(const TerminalCaps* caps) : caps_(caps) {}

  // Forget what the terminal shows; the next frame clears it and repaints every cell.
  void invalidate();
  // Appends the bytes that turn the last rendered frame into s.
  void render(const Screen& s, std::string& out);
  // Appends a move to the screen's cursor position, where a child's output should start.
  void parkCursor(const Screen& s, std::string& out);
  // Appends plain attributes and a visible cursor, as a child program expects them.
  void resetTerminalState(std::string& out);

 private:
  // The shortest bytes from one position to another (fromCol 80: a pending wrap).
  std::string shortestMove(int fromRow, int fromCol, int row, int col) const;
  void moveTo(int row, int col, std::string& out);
  void setPen(const Pen& want, std::string& out);
  void putGlyph(uint8_t ch, std::string& out);
  bool canRewrite(int row, int fromCol, int toCol) const;

  const TerminalCaps* caps_;
  std::vector<Cell> shown_;  // what the terminal shows; empty when unknown
  int shownRows_ = 0;
  bool shownBlink_ = true;
  int curRow_ = -1;  // terminal cursor; -1 when unknown, column 80 while a wrap is pending
  int curCol_ = -1;
  bool penKnown_ = false;
  Pen pen_;
  int cursorShown_ = -1;  // -1 unknown, 0 hidden, 1 shown
};

}  // namespace screen
