// Bytes the diff renderer writes, checked against known terminfo entries.
#include "platform/screen/frame_renderer.h"

#include <gtest/gtest.h>

namespace screen {
namespace {

// Drives FrameRenderer with Screen contents and compares the bytes it returns with exact escape
// sequences. Most tests go through Rendered: its constructor draws one frame and drops the output,
// and next() returns what a later frame adds. The renderer remembers the cursor position, pen and
// cells between frames, so an expected string depends on where the previous frame ended and the
// calls can't be reordered. The shared xterm capabilities are loaded once; a test that needs
// another flag value changes its own copy.
const TerminalCaps& xterm256() {
  static const TerminalCaps caps = [] {
    TerminalCaps c = TerminalCaps::load("xterm-256color");
    c.utf8 = true;  // the test's own locale must not decide
    return c;
  }();
  return caps;
}

// A renderer that has already drawn `s` once, so the next frame shows only the diff.
struct Rendered {
  // Hands over the address of caps, not a copy, so callers keep that object alive as long as the
  // Rendered.
  explicit Rendered(const TerminalCaps& caps, const Screen& first) : renderer(&caps) {
    std::string out;
    renderer.render(first, out);
  }
  std::string next(const Screen& s) {
    std::string out;
    renderer.render(s, out);
    return out;
  }
  FrameRenderer renderer;
};

Screen listScreen() {
  Screen s;
  s.setCursorShape(CursorShape::Hidden);
  s.clear(0x1F);
  // Rows 3 to 19 make 17 lines, and the 29 characters fill columns 10 to 38; the tests below count
  // on both numbers.
  for (int r = 3; r < 20; ++r) s.write(r, 10, "FILENAME.EXT  12345 01-02-99 ", 0x1F);
  return s;
}

TEST(FrameRenderer, UnchangedFrameWritesNothing) {
  Screen s = listScreen();
  Rendered r(xterm256(), s);
  EXPECT_EQ(r.next(s), "");
}

TEST(FrameRenderer, FirstFrameClearsAndDrawsWhatTheClearDidNot) {
  struct Case {
    const char* term;
    bool erasesInColour;
  };
  const Case cases[] = {{"xterm-256color", true}, {"tmux-256color", false}};
  for (const Case& c : cases) {
    TerminalCaps caps = TerminalCaps::load(c.term);
    // The flag comes from the terminfo entry, and the remaining expectations are chosen by it, so
    // a mismatch stops the test here.
    ASSERT_EQ(caps.backColorErase, c.erasesInColour) << c.term;
    Screen s = listScreen();
    FrameRenderer renderer(&caps);
    std::string out;
    renderer.render(s, out);
    // With back-colour erase the pen is set before the clear, so that the erased cells take 0x1F:
    // bright white text (97) on blue (44). Without it the clear follows the reset directly and the
    // blue must be drawn as spaces.
    std::string start = caps.reset + (c.erasesInColour ? "\x1b[0;97;44m" : "") + caps.clear;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(out.rfind(start, 0), 0u) << c.term;
    size_t names = 0;
    for (size_t at = out.find("FILENAME.EXT"); at != std::string::npos; at = out.find("FILENAME.EXT", at + 1))
      ++names;
    EXPECT_EQ(names, 17u) << c.term;
    // Blank rows in the clearing colour are left to the clear.
    EXPECT_EQ(out.find(std::string(80, ' ')) == std::string::npos, c.erasesInColour) << c.term;
    EXPECT_NE(out.find(caps.cursorHide), std::string::npos);
    // An empty second frame shows that the first one recorded all it drew, including the cells
    // left to the clear.
    std::string again;
    renderer.render(s, again);
    EXPECT_EQ(again, "") << c.term;
  }
}

TEST(FrameRenderer, HighlightBarMoveIsTwoMovesTwoColoursAndTheText) {
  Screen s = listScreen();
  s.recolour({4, 10, 4, 38}, 0x70);
  Rendered r(xterm256(), s);
  s.recolour({4, 10, 4, 38}, 0x1F);
  s.recolour({5, 10, 5, 38}, 0x70);
  // The output is dropped, but the call matters: it leaves the cursor at column 39 of row 5 with
  // the pen in 0x70. Hence the next frame goes 29 columns left to reach column 10 and has to set
  // 97;44 before rewriting the old bar.
  r.next(s);
  s.recolour({5, 10, 5, 38}, 0x1F);
  s.recolour({6, 10, 6, 38}, 0x70);
  const std::string text = "FILENAME.EXT  12345 01-02-99 ";
  // Back along the old bar's row, then down to the new one.
  EXPECT_EQ(r.next(s), "\x1b[29D\x1b[97;44m" + text + "\x1b[7;11H\x1b[30;47m" + text);
}

TEST(FrameRenderer, ShortMovesAndRewritesBetweenChanges) {
  struct Case {
    const char* what;
    int row1, col1, row2, col2;
    const char* expected;  // after the first changed cell
  };
  // After 'A' the cursor stands one column to its right. From column 1 to 3 the two letters in
  // between cost two bytes against four for a cursor move, so they are rewritten; from column 1 to
  // 40 the move of 39 wins.
  const Case cases[] = {
      {"rewrites two unchanged cells", 0, 0, 0, 3, "\x1b[HAbcD"},
      {"skips forward", 0, 0, 0, 40, "\x1b[HA\x1b[39CD"},
      {"next row, same column", 2, 5, 3, 6, "\x1b[3;6HA\x1b[1BD"},
      {"back on the row", 2, 50, 2, 52, "\x1b[3;51HAcD"},
  };
  for (const Case& c : cases) {
    Screen s;
    s.setCursorShape(CursorShape::Hidden);
    for (int row = 0; row < 25; ++row) s.write(row, 0, std::string(80, 'b'), 0x07);
    // The gap cells hold known letters, so the expected strings show that a rewrite repeats what
    // is on the screen.
    s.write(0, 1, "bc", 0x07);
    s.write(2, 51, "c", 0x07);
    Rendered r(xterm256(), s);
    s.putCell(c.row1, c.col1, {'A', 0x07});
    s.putCell(c.row2, c.col2, {'D', 0x07});
    EXPECT_EQ(r.next(s), c.expected) << c.what;
  }
}

TEST(FrameRenderer, AfterTheLastColumnOnlyACarriageReturnOrAnAbsoluteMoveIsTrusted) {
  for (bool holdsWrap : {true, false}) {
    TerminalCaps caps = xterm256();
    // With the wrap held, the cursor waits in the last column, so \r returns to the start of the
    // same row and \n steps down. Without it the renderer doesn't rely on the cursor's row after
    // 'x' and addresses row 6 outright.
    caps.eatNewline = holdsWrap;
    Screen s;
    s.setCursorShape(CursorShape::Hidden);
    Rendered r(caps, s);
    s.putCell(4, 79, {'x', 0x07});
    s.putCell(5, 0, {'y', 0x07});
    s.putCell(5, 79, {'z', 0x07});
    s.putCell(6, 3, {'w', 0x07});
    EXPECT_EQ(r.next(s), holdsWrap ? "\x1b[5;80Hx\r\ny\x1b[78Cz\x1b[7;4Hw"
                                   : "\x1b[5;80Hx\x1b[6;1Hy\x1b[78Cz\x1b[7;4Hw")
        << holdsWrap;
  }
}

TEST(FrameRenderer, GlyphsAsUnicodeOrAsciiStandIns) {
  struct Case {
    uint8_t ch;
    const char* utf8;
    const char* ascii;
  };
  const Case cases[] = {
      {0x01, "\u263A", "?"}, {0xC9, "\u2554", "+"}, {0xCD, "\u2550", "-"}, {0xB3, "\u2502", "|"},
      {0xB2, "\u2593", "#"}, {0x00, " ", " "},       {0xFF, " ", " "},      {0x7F, "\u2302", "?"},
      {0xE1, "\u00DF", "?"}, {'A', "A", "A"},
  };
  for (bool utf8 : {true, false}) {
    TerminalCaps caps = xterm256();
    caps.utf8 = utf8;
    for (const Case& c : cases) {
      Screen s;
      s.setCursorShape(CursorShape::Hidden);
      s.putCell(10, 10, {'x', 0x07});  // leaves the cursor away from the top left
      Rendered r(caps, s);
      // Codes 0x00 and 0xFF look like the blank they replace but differ as cells, so a space is
      // still sent.
      s.putCell(0, 0, {c.ch, 0x07});
      EXPECT_EQ(r.next(s), std::string("\x1b[H") + (utf8 ? c.utf8 : c.ascii)) << int(c.ch) << utf8;
    }
  }
}

TEST(FrameRenderer, AttributeChangesOnASixteenColourTerminal) {
  struct Case {
    uint8_t from, to;
    bool blink;
    const char* sgr;
  };
  // Text and background are compared separately. From 0x30 to 0x03 both change, and DOS cyan 3 is
  // ANSI 6, giving 36;40; from 0xC7 to 0x47 with blink on just bit 7 goes, so 25 is enough and the
  // red background stays.
  const Case cases[] = {
      {0x07, 0x1E, false, "\x1b[93;44m"},  // DOS blue/yellow are ANSI 4 and 11
      {0x07, 0x0F, false, "\x1b[97m"},     // only what changed
      {0x07, 0x47, false, "\x1b[41m"},
      {0x07, 0xC7, false, "\x1b[101m"},    // bit 7 as bright background
      {0x07, 0xC7, true, "\x1b[5;41m"},    // bit 7 as blink
      {0xC7, 0x47, true, "\x1b[25m"},
      {0x30, 0x03, false, "\x1b[36;40m"},
  };
  for (const Case& c : cases) {
    Screen s;
    s.setCursorShape(CursorShape::Hidden);
    // Set before the first frame, so that the later diff holds one changed cell and no change of
    // blink mode.
    s.setBlink(c.blink);
    s.clear(c.from);  // the pen ends the first frame in `from`
    Rendered r(xterm256(), s);
    s.putCell(10, 40, {'b', c.to});
    EXPECT_EQ(r.next(s), std::string("\x1b[11;41H") + c.sgr + "b") << std::hex << int(c.from) << "->" << int(c.to);
  }
}

TEST(FrameRenderer, PensOnTerminalsWithFewerColours) {
  TerminalCaps eight = TerminalCaps::load("xterm");
  TerminalCaps mono = TerminalCaps::load("vt100");
  // The pens expected below depend on these depths, which come from the terminfo entries.
  ASSERT_EQ(eight.depth, ColourDepth::Eight);
  ASSERT_EQ(mono.depth, ColourDepth::Mono);
  struct Case {
    uint8_t attr;
    Pen eight, mono;
  };
  // With eight colours 0x1E becomes ANSI yellow 3 in bold on blue 4. In monochrome the colours
  // stay 7 on 0: light text on blue is just bold, while black on cyan (0x30) turns into reverse.
  const Case cases[] = {
      {0x07, {7, 0, false, false, false}, {7, 0, false, false, false}},
      {0x0F, {7, 0, true, false, false}, {7, 0, true, false, false}},     // bright text as bold
      {0x1E, {3, 4, true, false, false}, {7, 0, true, false, false}},
      {0x70, {0, 7, false, false, false}, {7, 0, false, false, true}},    // dark on light: reverse
      {0xF0, {0, 7, false, false, false}, {7, 0, false, false, true}},    // bright background lost
      {0x30, {0, 6, false, false, false}, {7, 0, false, false, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(penFor(c.attr, false, eight), c.eight) << std::hex << int(c.attr);
    EXPECT_EQ(penFor(c.attr, false, mono), c.mono) << std::hex << int(c.attr);
  }
  // The monochrome entry is not ECMA-48 coloured: its own sgr0 and rev strings are used.
  Screen s;
  s.setCursorShape(CursorShape::Hidden);
  Rendered r(mono, s);
  s.putCell(0, 0, {'x', 0x70});
  std::string out = r.next(s);
  EXPECT_NE(out.find(mono.reverse + "x"), std::string::npos) << out;
  EXPECT_EQ(out.find("$<"), std::string::npos) << "padding must not reach the terminal";
}

TEST(FrameRenderer, SwitchingBlinkRedrawsOnlyCellsWithBitSeven) {
  Screen s;
  s.setCursorShape(CursorShape::Hidden);
  s.setBlink(false);
  s.write(2, 0, "ab", 0x07);
  s.write(3, 0, "cd", 0x97);
  Rendered r(xterm256(), s);
  // No cell changes here, only the meaning of bit 7: 0x97 goes from a bright blue background to
  // blinking text on plain blue. A diff of the cells alone would miss it.
  s.setBlink(true);
  EXPECT_EQ(r.next(s), "\r\x1b[5;44mcd");  // the cursor was left after "cd"
}

TEST(FrameRenderer, CursorShownWhereTheScreenHasItAndHiddenOnce) {
  Screen s;
  s.setCursor(10, 20);
  Rendered r(xterm256(), s);
  // The first frame left the cursor at column 20. Column 5 is reached by ESC[6G, one byte shorter
  // than ESC[15D; after 'q' the cursor is at 6 and needs 14 steps to get back to 20.
  s.putCell(10, 5, {'q', 0x07});
  EXPECT_EQ(r.next(s), "\x1b[6Gq\x1b[14C");  // visible already: no cnorm again
  s.setCursorShape(CursorShape::Hidden);
  EXPECT_EQ(r.next(s), xterm256().cursorHide);
  EXPECT_EQ(r.next(s), "");
}

TEST(FrameRenderer, BottomRightCellSkippedWhereItWouldScroll) {
  TerminalCaps caps = xterm256();
  caps.eatNewline = false;  // auto margins without the pending wrap
  Screen s;
  s.setCursorShape(CursorShape::Hidden);
  Rendered r(caps, s);
  s.putCell(24, 78, {'y', 0x07});
  // Changed too, yet absent from the expected bytes: writing the last cell of the last row would
  // push the cursor past the end and scroll the screen.
  s.putCell(24, 79, {'z', 0x07});
  EXPECT_EQ(r.next(s), "\x1b[25;79Hy");
}

TEST(FrameRenderer, RowCountChangeRepaintsEverything) {
  Screen s;
  s.setCursorShape(CursorShape::Hidden);
  Rendered r(xterm256(), s);
  // The new buffer has 4000 cells against the 2000 drawn before, so the old frame is no basis for
  // a diff and the renderer starts again with reset and clear.
  s.setRows(50);
  s.setCursorShape(CursorShape::Hidden);
  s.write(49, 0, "last", 0x07);
  std::string out = r.next(s);
  EXPECT_EQ(out.rfind(xterm256().reset, 0), 0u);
  EXPECT_NE(out.find(xterm256().clear), std::string::npos);
  EXPECT_NE(out.find("last"), std::string::npos);
  EXPECT_EQ(r.next(s), "");
}

}  // namespace
}  // namespace screen
