// Diff rendering: changed cells, the shortest cursor moves and minimal attribute changes.
#include "platform/screen/frame_renderer.h"

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace screen {
namespace {

// Perceived brightness of the 16 DOS colours, to pick normal or reverse video on a
// terminal without colours.
constexpr int kBrightness[16] = {0, 1, 4, 5, 2, 3, 6, 8, 4, 6, 11, 12, 7, 9, 14, 15};

// Stand-ins for the graphic glyphs where the terminal cannot show Unicode.
char asciiGlyph(uint8_t ch) {
  // The order matters: 0xBA, 0xC4 and 0xCD also lie inside 0xB4 to 0xDA, so the straight lines
  // must be tested before the range that becomes '+'.
  if (ch >= 0x20 && ch < 0x7F) return static_cast<char>(ch);
  if (ch == 0xB3 || ch == 0xBA) return '|';
  if (ch == 0xC4 || ch == 0xCD) return '-';
  if (ch >= 0xB4 && ch <= 0xDA) return '+';
  if ((ch >= 0xB0 && ch <= 0xB2) || (ch >= 0xDB && ch <= 0xDF) || ch == 0xFE) return '#';
  if (ch == 0x00 || ch == 0xFF) return ' ';
  return '?';
}

// The attribute most blank cells have, or -1 when there are none.
int commonestBlank(const Screen& s) {
  int count[256] = {};
  for (const Cell& c : s.cells())
    if (c.ch == ' ') ++count[c.attr];
  int best = 0;
  for (int a = 1; a < 256; ++a)
    if (count[a] > count[best]) best = a;
  // With no blank cell best stays 0 and so does its count, which tells that case from a screen
  // whose blanks really have attribute 0.
  return count[best] > 0 ? best : -1;
}

// True when putGlyph sends one byte for ch; moveTo counts on that when it weighs a gap in cells
// against a move in bytes.
bool singleByteGlyph(uint8_t ch, bool utf8) {
  return !utf8 || (ch >= 0x20 && ch < 0x7F) || ch == 0x00 || ch == 0xFF;
}

}  // namespace

// On sixteen colours 0x9E gives fg 11; with blink on, bg 4 and blinking, with blink off, bg 12, as
// bit 7 then belongs to the background.
Pen penFor(uint8_t attr, bool blink, const TerminalCaps& caps) {
  Pen p;
  int fg = attr & 0x0F;
  int bg = blink ? (attr >> 4) & 0x07 : (attr >> 4) & 0x0F;
  p.blink = blink && (attr & 0x80) && !caps.blink.empty();
  switch (caps.depth) {
    case ColourDepth::Sixteen:
      p.fg = dosToAnsi(fg);
      p.bg = dosToAnsi(bg);
      break;
    case ColourDepth::Eight:
      p.fg = dosToAnsi(fg & 7);
      p.bg = dosToAnsi(bg & 7);
      p.bold = (fg & 8) && !caps.bold.empty();
      break;
    case ColourDepth::Mono:
      p.fg = 7;
      p.bg = 0;
      // Only the brighter side counts: 0x70 has background 8 over ink 0 and is reversed, 0x1F has
      // 1 under 15 and shows normal and bold. A tie stays normal.
      p.reverse = kBrightness[bg] > kBrightness[fg] && !caps.reverse.empty();
      p.bold = !p.reverse && (fg & 8) && !caps.bold.empty();
      break;
  }
  return p;
}

void FrameRenderer::invalidate() {
  shown_.clear();
  curRow_ = curCol_ = -1;
  penKnown_ = false;
  cursorShown_ = -1;
}

void FrameRenderer::parkCursor(const Screen& s, std::string& out) {
  int row = s.cursorRow(), col = s.cursorCol();
  // A cursor outside the screen writes nothing, since shortestMove indexes the capability tables
  // by row and column.
  if (row < 0 || row >= s.rows() || col < 0 || col >= kColumns) return;
  moveTo(row, col, out);
}

void FrameRenderer::resetTerminalState(std::string& out) {
  out += caps_->reset;
  out += caps_->cursorShow;
  // The child may change the pen, so the next setPen has to state it in full.
  penKnown_ = false;
  cursorShown_ = 1;
}

void FrameRenderer::setPen(const Pen& want, std::string& out) {
  if (penKnown_ && want == pen_) return;
  bool colours = caps_->depth != ColourDepth::Mono;
  // Without ANSI parameters the reset is the one way to turn an attribute off, and it drops the
  // others and the colours too, so everything wanted is sent again after it.
  bool turnsOff = !penKnown_ || (pen_.bold && !want.bold) || (pen_.blink && !want.blink) ||
                  (pen_.reverse && !want.reverse);
  if (caps_->ansiSgr) {
    // One CSI; attributes are turned off by their own parameters rather than a reset.
    std::string params;
    auto add = [&params](int n) {
      if (!params.empty()) params.push_back(';');
      params += std::to_string(n);
    };
    // From bold 7 on 0 to plain 4 on 0 this builds "22;34"; an unknown pen starts with 0 and then
    // states everything that is wanted.
    if (!penKnown_) add(0);
    if (want.bold && (!penKnown_ || !pen_.bold)) add(1);
    if (want.blink && (!penKnown_ || !pen_.blink)) add(5);
    if (want.reverse && (!penKnown_ || !pen_.reverse)) add(7);
    if (penKnown_ && pen_.bold && !want.bold) add(22);
    if (penKnown_ && pen_.blink && !want.blink) add(25);
    if (penKnown_ && pen_.reverse && !want.reverse) add(27);
    // Colours 8 to 15 use the bright ranges: 12 becomes 94 as ink and 104 as background.
    if (colours && (!penKnown_ || want.fg != pen_.fg)) add(want.fg < 8 ? 30 + want.fg : 82 + want.fg);
    if (colours && (!penKnown_ || want.bg != pen_.bg)) add(want.bg < 8 ? 40 + want.bg : 92 + want.bg);
    // The list is never empty here, which would mean a reset: on a monochrome terminal penFor
    // fixes fg and bg, so two different pens differ in an attribute.
    out += "\x1b[" + params + "m";
  } else {
    if (turnsOff) out += caps_->reset;
    bool fresh = turnsOff;
    if (want.bold && (fresh || !pen_.bold)) out += caps_->bold;
    if (want.blink && (fresh || !pen_.blink)) out += caps_->blink;
    if (want.reverse && (fresh || !pen_.reverse)) out += caps_->reverse;
    if (colours && (fresh || want.fg != pen_.fg)) out += caps_->fg[want.fg];
    if (colours && (fresh || want.bg != pen_.bg)) out += caps_->bg[want.bg];
  }
  pen_ = want;
  penKnown_ = true;
}

// Sending these cells again must change nothing on the terminal, so each has to show in the pen
// now set.
bool FrameRenderer::canRewrite(int row, int fromCol, int toCol) const {
  if (!penKnown_ || shown_.empty()) return false;
  for (int c = fromCol; c < toCol; ++c) {
    const Cell& cl = shown_[row * kColumns + c];
    if (!singleByteGlyph(cl.ch, caps_->utf8) || !(penFor(cl.attr, shownBlink_, *caps_) == pen_))
      return false;
  }
  return true;
}

std::string FrameRenderer::shortestMove(int fromRow, int fromCol, int row, int col) const {
  const TerminalCaps& c = *caps_;
  // An empty string means the terminal lacks that capability, so consider() passes over it and
  // both() yields nothing when either half is missing.
  std::string best = c.cursorTo(row, col);
  auto consider = [&best](std::string candidate) {
    if (!candidate.empty() && (best.empty() || candidate.size() < best.size())) best = std::move(candidate);
  };
  auto both = [](const std::string& a, const std::string& b) {
    return a.empty() || b.empty() ? std::string() : a + b;
  };
  // From an unknown position only the absolute move is right.
  if (fromRow < 0) return best;
  if (fromCol >= kColumns) {
    // A pending wrap: a carriage return settles the position first.
    if (row == fromRow + 1 && col == 0) consider(c.carriageReturn + "\n");
    if (row == fromRow + 1 && col > 0) consider(both(c.carriageReturn + "\n", c.right[col]));
    // Recurses once at most, because the call starts from column 0.
    std::string rest = shortestMove(fromRow, 0, row, col);
    consider(rest.empty() ? c.carriageReturn : c.carriageReturn + rest);
    return best;
  }
  if (row == fromRow + 1 && col == 0) consider(c.carriageReturn + "\n");
  // Horizontal part from the current column, then the vertical part on top of it.
  std::vector<std::string> horiz;
  if (col == fromCol) horiz.push_back(std::string());
  if (col > fromCol) horiz.push_back(c.right[col - fromCol]);
  if (col < fromCol) horiz.push_back(c.left[fromCol - col]);
  horiz.push_back(c.column[col]);
  horiz.push_back(col == 0 ? c.carriageReturn : both(c.carriageReturn, c.right[col]));
  std::vector<std::string> vert;
  if (row == fromRow) vert.push_back(std::string());
  if (row > fromRow) vert.push_back(c.down[row - fromRow]);
  if (row < fromRow) vert.push_back(c.up[fromRow - row]);
  vert.push_back(c.row[row]);
  for (const std::string& v : vert) {
    // An empty part is valid only where no movement is needed in that direction; otherwise it is a
    // missing capability.
    if (v.empty() && row != fromRow) continue;
    for (const std::string& h : horiz) {
      if (h.empty() && col != fromCol) continue;
      if (v.empty() && h.empty()) return std::string();
      consider(v + h);
    }
  }
  return best;
}

void FrameRenderer::moveTo(int row, int col, std::string& out) {
  if (row == curRow_ && col == curCol_) return;
  std::string best = shortestMove(curRow_, curCol_, row, col);
  // Writing the few cells in between again is often shorter than any move.
  int gap = col - curCol_;
  // With a gap of 2 and a best move of 4 bytes the two cells are sent again; at equal length the
  // move wins.
  if (row == curRow_ && gap > 0 && curCol_ < kColumns && static_cast<size_t>(gap) < best.size() &&
      canRewrite(row, curCol_, col)) {
    for (int cl = curCol_; cl < col; ++cl) putGlyph(shown_[row * kColumns + cl].ch, out);
  } else {
    out += best;
  }
  curRow_ = row;
  curCol_ = col;
}

void FrameRenderer::putGlyph(uint8_t ch, std::string& out) {
  if (!caps_->utf8)
    out.push_back(asciiGlyph(ch));
  else if (ch == 0x00 || ch == 0xFF)
    out.push_back(' ');
  else
    text::appendUtf8(out, text::cp437ToUnicode(ch));
}

void FrameRenderer::render(const Screen& s, std::string& out) {
  const int rows = s.rows();
  const bool blinkChanged = s.blink() != shownBlink_;
  bool repaintAll = shown_.empty() || shownRows_ != rows;
  if (repaintAll) {
    shown_.assign(rows * kColumns, Cell{});
    shownRows_ = rows;
    out += caps_->reset;
    penKnown_ = false;
    // Where the terminal erases in the current background, clearing in the commonest
    // blank colour leaves those cells drawn already.
    const bool canClear = !caps_->clear.empty();
    int base = canClear && caps_->backColorErase ? commonestBlank(s) : -1;
    if (base >= 0) {
      Pen p = penFor(static_cast<uint8_t>(base), s.blink(), *caps_);
      // Erasing supplies a background colour, not reverse or blink, so such blanks have to be
      // painted cell by cell.
      if (p.reverse || p.blink)
        base = -1;
      else
        setPen(p, out);
    }
    out += caps_->clear;
    curRow_ = curCol_ = canClear ? 0 : -1;  // clear leaves the cursor at the top left
    if (base >= 0) {
      // The clear now counts as a drawn frame: blanks in base compare equal and are skipped, and
      // the diff below paints the rest.
      shown_.assign(rows * kColumns, Cell{' ', static_cast<uint8_t>(base)});
      repaintAll = false;
    }
  }
  shownBlink_ = s.blink();
  // Such a terminal wraps as soon as the last column is written, so drawing the bottom-right cell
  // would scroll the whole screen.
  const bool lastCellScrolls = caps_->autoMargin && !caps_->eatNewline;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const Cell& want = s.cells()[row * kColumns + col];
      Cell& have = shown_[row * kColumns + col];
      // When the blink mode flips, an unchanged cell with bit 7 set still looks different and must
      // be drawn again.
      if (!repaintAll && have == want && !(blinkChanged && (want.attr & 0x80))) continue;
      have = want;
      if (lastCellScrolls && row == rows - 1 && col == kColumns - 1) continue;
      // The move goes before the pen change, so that canRewrite compares the gap with the pen
      // still in force.
      moveTo(row, col, out);
      setPen(penFor(want.attr, shownBlink_, *caps_), out);
      putGlyph(want.ch, out);
      // On a terminal that holds the wrap curCol_ stays at 80, which shortestMove treats as a
      // pending wrap.
      if (++curCol_ >= kColumns) {
        // Past the last column: only a terminal that holds the wrap keeps the row known.
        if (!caps_->autoMargin || !caps_->eatNewline) curRow_ = curCol_ = -1;
      }
    }
  }
  // The cursor comes last because painting drags it along; a hidden one is left where the painting
  // ended.
  bool visible = s.cursorVisible() && s.cursorRow() >= 0 && s.cursorRow() < rows &&
                 s.cursorCol() >= 0 && s.cursorCol() < kColumns;
  if (visible) {
    moveTo(s.cursorRow(), s.cursorCol(), out);
    if (cursorShown_ != 1) out += caps_->cursorShow;
    cursorShown_ = 1;
  } else {
    if (cursorShown_ != 0) out += caps_->cursorHide;
    cursorShown_ = 0;
  }
}

}  // namespace screen
