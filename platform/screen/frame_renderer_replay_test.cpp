// Replays the renderer's bytes on a small terminal model and checks the result against the screen.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/screen/frame_renderer.h"
#include "platform/text/cp437.h"

namespace screen {
namespace {

// Just enough of an ECMA-48 terminal for what the renderer sends: cursor moves, SGR,
// clear, UTF-8 text, auto margins with or without xterm's held wrap.
class TerminalModel {
 public:
  // holdsWrap picks the behaviour at the right margin: true keeps the cursor in column 79 until
  // the next glyph, false wraps at once.
  TerminalModel(int rows, bool holdsWrap) : rows_(rows), holdsWrap_(holdsWrap), cells_(rows * kColumns) {}

  struct Shown {
    char32_t glyph = U' ';
    Pen pen;
  };

  void feed(const std::string& bytes) {
    // Each escape sequence and UTF-8 character must be complete within one call, as no half-read
    // one is kept for the next.
    for (size_t i = 0; i < bytes.size();) {
      unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B) {
        i = escape(bytes, i);
      } else if (b == '\r') {
        col_ = 0, pending_ = false, ++i;
      } else if (b == '\n') {
        // A line feed keeps the column, so a move to the start of the next row needs its own
        // carriage return.
        ++row_, pending_ = false, ++i;
        check(row_ < rows_, "line feed off the bottom");
      } else if (b == '\b') {
        col_ = std::max(0, col_ - 1), pending_ = false, ++i;
      } else if (b < 0x20) {
        ++i;  // SI and other controls change nothing here
      } else {
        char32_t cp = b;
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // The mask keeps the payload bits of the lead byte: E2 95 90 has extra 2 and mask 0x0F,
        // and gives 2, then 0x95, then 0x2550.
        if (extra) cp = b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        i += 1 + extra;
        print(cp);
      }
    }
  }

  const Shown& at(int r, int c) const { return cells_[r * kColumns + c]; }
  bool cursorVisible() const { return cursorVisible_; }
  int row() const { return row_; }
  int col() const { return col_; }
  const std::string& error() const { return error_; }

 private:
  // Keeps the first error only, since later ones often just follow from it. Parsing goes on, and
  // looksLike reports the error after the frame.
  void check(bool ok, const char* what) {
    if (!ok && error_.empty()) error_ = what;
  }

  void print(char32_t cp) {
    // A held wrap takes effect only when another glyph arrives; a carriage return, line feed or
    // backspace before that cancels it.
    if (pending_) {
      col_ = 0, ++row_, pending_ = false;
      check(row_ < rows_, "wrapped off the bottom");
    }
    // The error is already recorded; dropping the glyph keeps the write inside cells_.
    if (row_ >= rows_) return;
    cells_[row_ * kColumns + col_] = {cp, pen_};
    if (col_ < kColumns - 1) {
      ++col_;
    } else if (holdsWrap_) {
      pending_ = true;
    } else {
      col_ = 0, ++row_;
      check(row_ < rows_, "scrolled at the bottom right");
    }
  }

  // Takes the index of the ESC byte and returns the index just past the sequence, where feed goes
  // on.
  size_t escape(const std::string& s, size_t i) {
    if (i + 1 >= s.size()) return s.size();
    if (s[i + 1] == '(') return i + 3;  // character set: always ASCII here
    if (s[i + 1] == 'M') {  // reverse index: up one row (never used on the top row)
      check(row_ > 0, "reverse index on the top row would scroll");
      --row_, pending_ = false;
      return i + 2;
    }
    if (s[i + 1] != '[') {
      check(false, "unexpected escape");
      return i + 2;
    }
    size_t j = i + 2;
    bool privateMode = j < s.size() && s[j] == '?';
    if (privateMode) ++j;
    std::vector<int> p;
    std::string num;
    while (j < s.size() && (isdigit(static_cast<unsigned char>(s[j])) || s[j] == ';')) {
      if (s[j] == ';') {
        // An omitted number is stored as -1, so a bare ESC[m yields one -1, which sgr takes as a
        // reset.
        p.push_back(num.empty() ? -1 : std::stoi(num));
        num.clear();
      } else {
        num.push_back(s[j]);
      }
      ++j;
    }
    p.push_back(num.empty() ? -1 : std::stoi(num));
    char fin = s[j];
    // Missing and zero parameters both fall back to the default. Positions count from 1 on the
    // wire, so ESC[5;10H ends at row 4, column 9.
    auto arg = [&p](size_t k, int def) { return k < p.size() && p[k] > 0 ? p[k] : def; };
    if (privateMode) {
      if (p[0] == 25) cursorVisible_ = fin == 'h';
      return j + 1;
    }
    // Any sequence from here on drops a held wrap, even a colour change, and the next glyph would
    // then overwrite column 79. The renderer must therefore move explicitly after filling a row.
    pending_ = false;
    switch (fin) {
      case 'H': row_ = arg(0, 1) - 1, col_ = arg(1, 1) - 1; break;
      case 'A': row_ -= arg(0, 1); break;
      case 'B': row_ += arg(0, 1); break;
      case 'C': col_ += arg(0, 1); break;
      case 'D': col_ -= arg(0, 1); break;
      case 'G': col_ = arg(0, 1) - 1; break;
      case 'd': row_ = arg(0, 1) - 1; break;
      case 'J':
        check(row_ == 0 && col_ == 0, "erase not from the top left");
        // Erased cells take the current pen, as with background-colour erase. For terminals
        // without it the renderer sends a reset right before the clear, so the result is the same.
        for (Shown& c : cells_) c = {U' ', pen_};
        break;
      case 'm': sgr(p); break;
      case 'h':
      case 'l': break;  // modes such as tmux's cursor style
      default: check(false, "unexpected control sequence");
    }
    // Checked after every such sequence, so even a passing step off the screen is caught when a
    // later one would bring the cursor back.
    check(row_ >= 0 && row_ < rows_ && col_ >= 0 && col_ < kColumns, "cursor moved off the screen");
    return j + 1;
  }

  // Undoes the numbering of setPen: 94 comes back as ink 12, 104 as background 12. Parameters
  // apply from left to right, so a leading 0 clears the pen before the rest build it up.
  void sgr(const std::vector<int>& p) {
    for (int n : p) {
      if (n <= 0) pen_ = Pen{};
      else if (n == 1) pen_.bold = true;
      else if (n == 5) pen_.blink = true;
      else if (n == 7) pen_.reverse = true;
      else if (n == 22) pen_.bold = false;
      else if (n == 25) pen_.blink = false;
      else if (n == 27) pen_.reverse = false;
      else if (n >= 30 && n <= 37) pen_.fg = n - 30;
      else if (n >= 40 && n <= 47) pen_.bg = n - 40;
      else if (n >= 90 && n <= 97) pen_.fg = n - 90 + 8;
      else if (n >= 100 && n <= 107) pen_.bg = n - 100 + 8;
      else check(false, "unexpected SGR parameter");
    }
  }

  int rows_;
  bool holdsWrap_;
  std::vector<Shown> cells_;
  int row_ = 0, col_ = 0;
  // While this is set col_ stays at 79, where the renderer counts 80 for the same state.
  bool pending_ = false;
  bool cursorVisible_ = true;
  Pen pen_;
  std::string error_;
};

// Bytes 0x00 and 0xFF count as blanks, matching what putGlyph sends for them.
char32_t expectedGlyph(uint8_t ch) { return ch == 0x00 || ch == 0xFF ? U' ' : text::cp437ToUnicode(ch); }

// Compares everything the user can see: glyphs, colours (a blank's ink does not show), cursor.
::testing::AssertionResult looksLike(const TerminalModel& t, const Screen& s, const TerminalCaps& caps,
                                     bool skipLastCell) {
  // A model error comes first, because after one the cells no longer tell anything useful.
  if (!t.error().empty()) return ::testing::AssertionFailure() << t.error();
  for (int r = 0; r < s.rows(); ++r)
    for (int c = 0; c < kColumns; ++c) {
      if (skipLastCell && r == s.rows() - 1 && c == kColumns - 1) continue;
      const Cell cell = s.cell(r, c);
      Pen want = penFor(cell.attr, s.blink(), caps);
      const auto& got = t.at(r, c);
      bool blank = expectedGlyph(cell.ch) == U' ';
      bool same = got.glyph == expectedGlyph(cell.ch) && got.pen.bg == want.bg &&
                  got.pen.reverse == want.reverse && got.pen.blink == want.blink &&
                  (blank || (got.pen.fg == want.fg && got.pen.bold == want.bold));
      if (!same)
        return ::testing::AssertionFailure() << "cell " << r << "," << c << " shows U+" << std::hex
                                             << static_cast<uint32_t>(got.glyph) << " fg " << got.pen.fg
                                             << " bg " << got.pen.bg << ", wanted byte " << int(cell.ch)
                                             << " attr " << int(cell.attr);
    }
  // Without a hide string the model's cursor stays visible whatever the screen asks for, so
  // visibility is not compared.
  bool canHide = !caps.cursorHide.empty();
  if (canHide && t.cursorVisible() != s.cursorVisible())
    return ::testing::AssertionFailure() << "cursor visibility";
  // The position counts only for a visible cursor; render does not place a hidden one.
  if (s.cursorVisible() && (t.row() != s.cursorRow() || t.col() != s.cursorCol()))
    return ::testing::AssertionFailure() << "cursor at " << t.row() << "," << t.col() << " not "
                                         << s.cursorRow() << "," << s.cursorCol();
  return ::testing::AssertionSuccess();
}

// Random edits of the kinds the programs make: text, bars, frames, scrolls, cursor, blink.
void edit(Screen& s, std::mt19937& rng) {
  // Gives 0 to n - 1, so n must be at least 1; the ranges below are built to keep it so.
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  uint8_t attr = static_cast<uint8_t>(rng());
  switch (pick(8)) {
    case 0: {
      std::string text(1 + pick(30), ' ');
      // About a quarter of the characters come from all 256 bytes, which brings in control codes
      // and graphic glyphs.
      for (char& ch : text) ch = static_cast<char>(pick(4) == 0 ? pick(256) : 'a' + pick(26));
      s.write(pick(s.rows()), pick(kColumns), text, attr);
      break;
    }
    case 1: {
      int row = pick(s.rows()), left = pick(60);
      // left goes up to 59, so the right edge can reach 87, past the last column, and clipping is
      // exercised too.
      s.recolour({row, left, row, left + 28}, attr);
      break;
    }
    case 2: {
      int top = pick(s.rows() - 3), left = pick(70);
      // Keeps the frame at least 3 by 3 and on the screen: with 25 rows top is at most 21, and
      // bottom then at most 21 + 2 + 1 = 24.
      s.frame({top, left, top + 2 + pick(s.rows() - top - 2), left + 2 + pick(kColumns - left - 2)},
              static_cast<Border>(pick(3)), attr);
      break;
    }
    case 3: {
      int top = pick(s.rows() - 1);
      Rect r{top, pick(40), top + 1 + pick(s.rows() - top - 1), 40 + pick(40)};
      if (pick(2)) s.scrollUp(r, attr);
      else s.scrollDown(r, attr);
      break;
    }
    case 4: s.setCursor(pick(s.rows()), pick(kColumns)); break;
    case 5: s.setCursorShape(pick(2) ? CursorShape::Hidden : CursorShape::Normal); break;
    // Flips in about one edit of 64, so that most frames test plain differences and not a change
    // of blink mode.
    case 6: if (pick(8) == 0) s.setBlink(!s.blink()); break;
    // Aims at the bottom-right cell, the one where drawing can scroll, which the other edits
    // seldom change by itself.
    case 7: s.putCell(s.rows() - 1, kColumns - 1, {static_cast<uint8_t>('A' + pick(26)), attr}); break;
  }
}

TEST(FrameRendererReplay, RandomFramesLookRightOnEveryKindOfTerminal) {
  struct Case {
    const char* term;
    bool holdsWrap;
    bool utf8;
    bool canClear = true;
  };
  const Case cases[] = {
      {"xterm-256color", true, true}, {"tmux-256color", true, true}, {"xterm", true, true},
      {"vt100", true, true},          {"xterm-256color", false, true}, {"xterm-256color", true, false},
      {"xterm-256color", true, true, false},
  };
  for (const Case& c : cases) {
    TerminalCaps caps = TerminalCaps::load(c.term);
    // The renderer's capability and the model's margin must agree, so both are set from holdsWrap
    // and the loaded value is overridden.
    caps.eatNewline = c.holdsWrap;
    caps.utf8 = c.utf8;
    if (!c.canClear) caps.clear.clear();
    for (int rows : {25, 50}) {
      SCOPED_TRACE(std::string(c.term) + (c.canClear ? "" : " without clear"));
      // A fixed seed per case repeats the same edits on every run of a build, so a failing frame
      // number can be reached again.
      std::mt19937 rng(rows * 7919 + static_cast<int>(c.holdsWrap));
      Screen s(rows);
      TerminalModel term(rows, c.holdsWrap);
      FrameRenderer renderer(&caps);
      for (int frame = 0; frame < 300; ++frame) {
        if (frame % 50 == 49) {
          // A child program wrote over the screen; the renderer is told to forget it.
          for (int k = 0; k < 20; ++k)
            term.feed("\x1b[" + std::to_string(1 + rng() % rows) + ";" + std::to_string(1 + rng() % 70) +
                      "H\x1b[" + std::to_string(41 + rng() % 7) + "mchild output");
          term.feed("\x1b[0m");
          renderer.invalidate();
        }
        int edits = 1 + static_cast<int>(rng() % 6);
        // Several edits go into one frame, so the renderer sees just their net difference.
        for (int e = 0; e < edits; ++e) edit(s, rng);
        if (!c.utf8)  // the model compares glyphs; without UTF-8 the stand-ins are checked elsewhere
          for (int r = 0; r < rows; ++r)
            for (int col = 0; col < kColumns; ++col)
              if (s.charAt(r, col) < 0x20 || s.charAt(r, col) >= 0x7F) s.writeChars(r, col, "x");
        std::string out;
        renderer.render(s, out);
        // The model is never reset between frames, so a cell the diff wrongly skips stays stale
        // and shows up in the comparison.
        term.feed(out);
        // Without the held wrap the bottom-right cell is never drawn, as it would scroll.
        bool skipLastCell = !c.holdsWrap && caps.autoMargin;
        ASSERT_TRUE(looksLike(term, s, caps, skipLastCell))
            << c.term << " wrap " << c.holdsWrap << " utf8 " << c.utf8 << " rows " << rows << " frame "
            << frame;
      }
    }
  }
}

}  // namespace
}  // namespace screen
