// What a terminal can do, read once from terminfo into plain strings.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace screen {

enum class ColourDepth { Mono, Eight, Sixteen };

// Every sequence is known once loaded, so rendering needs no terminfo call and a test
// can build caps by hand.
struct TerminalCaps {
  std::string name;
  ColourDepth depth = ColourDepth::Mono;
  // setaf/setab are the ECMA-48 SGR forms, so several can share one CSI.
  bool ansiSgr = false;
  bool autoMargin = true;   // writing the last column wraps ...
  bool eatNewline = true;   // ... only at the next character (xterm's pending wrap)
  bool backColorErase = false;  // clearing fills with the current background
  bool utf8 = true;
  std::string enterAlt, leaveAlt;       // smcup / rmcup
  std::string cursorHide, cursorShow;   // civis / cnorm
  std::string reset;                    // sgr0
  std::string bold, blink, reverse;
  std::string clear;                    // clear the whole screen, cursor home
  std::string carriageReturn;
  std::array<std::string, 16> fg, bg;   // indexed by ANSI colour number
  // Moves by count (index = count, 0 unused) and to absolute positions.
  std::vector<std::string> right, left, down, up, column, row;
  // Moves to a cell. The common ANSI form is formatted when asked (a table of it cost
  // more at each start than the whole first frame); any other is tabled from terminfo.
  bool ansiCup = false;
  std::vector<std::vector<std::string>> cup;  // cup[row][col], unless ansiCup
  std::string home;                           // the top left, where shorter than cup
  std::string cursorTo(int row, int col) const;

  static constexpr int kMaxRows = 50;
  static constexpr int kMaxCols = 80;

  // The terminfo entry `term` (empty: $TERM); when there is none, plain ANSI with 8 colours.
  static TerminalCaps load(const std::string& term);
  // The ANSI/xterm set, 16 colours; also what load falls back to (with 8 colours).
  static TerminalCaps ansi(ColourDepth depth = ColourDepth::Sixteen);
};

// What a locale name alone says of UTF-8 output, where it settles it: the C locale and any
// name with a UTF-8 code set say yes; nullopt where the locale itself must be looked at.
std::optional<bool> utf8FromLocaleName(std::string_view name);

}  // namespace screen
