// The UTF-8 decision from a locale name, and the move tables against terminfo itself.
#include "platform/screen/terminal_caps.h"

#include <gtest/gtest.h>

#include "platform/screen/terminfo.h"

namespace screen {
namespace {

TEST(TerminalCaps, Utf8FromLocaleName) {
  struct Case {
    const char* name;
    std::optional<bool> utf8;
  };
  const Case cases[] = {
      {"", true},
      {"C", true},
      {"POSIX", true},
      {"C.UTF-8", true},
      {"en_US.UTF-8", true},
      {"de_DE.utf8", true},
      {"sr_RS.UTF-8@latin", true},
      {"en_US", std::nullopt},             // its default code set is the locale's to say
      {"en_US.ISO-8859-1", std::nullopt},  // 8-bit, or not installed at all
      {"ja_JP.eucJP", std::nullopt},
      {"C.UTF-16", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8FromLocaleName(c.name), c.utf8) << c.name;
}

// The tables are written directly where a capability has the ANSI form; every entry
// must still be what terminfo makes of it, in entries with and without that form.
TEST(TerminalCaps, MoveTablesAreWhatTerminfoFormats) {
  for (const char* term : {"xterm-256color", "tmux-256color", "linux", "vt100", "vt52", "adm3a"}) {
    SCOPED_TRACE(term);
    TerminalCaps caps = TerminalCaps::load(term);
    terminfo::Entry entry(term);
    ASSERT_TRUE(entry.ok());
    auto expect = [&](const std::vector<std::string>& table, const char* cap, int first, int last) {
      std::string s = entry.str(cap);
      for (int n = first; n <= last; ++n)
        ASSERT_EQ(table[n], s.empty() ? "" : terminfo::Entry::param(s, n)) << cap << " " << n;
    };
    // The one-step forms may stand in at 1.
    expect(caps.right, "cuf", 2, TerminalCaps::kMaxCols);
    expect(caps.left, "cub", 2, TerminalCaps::kMaxCols);
    expect(caps.down, "cud", 1, TerminalCaps::kMaxRows);
    expect(caps.up, "cuu", 2, TerminalCaps::kMaxRows);
    expect(caps.column, "hpa", 0, TerminalCaps::kMaxCols - 1);
    expect(caps.row, "vpa", 0, TerminalCaps::kMaxRows - 1);
    const std::string cup = entry.str("cup");
    for (int r = 0; r < TerminalCaps::kMaxRows; ++r)
      for (int c = r == 0 ? 1 : 0; c < TerminalCaps::kMaxCols; ++c)  // home may stand in at 0,0
        ASSERT_EQ(caps.cursorTo(r, c), terminfo::Entry::param(cup, r, c)) << r << "," << c;
    const std::string home = entry.str("home"), topLeft = terminfo::Entry::param(cup, 0, 0);
    EXPECT_EQ(caps.cursorTo(0, 0), !home.empty() && home.size() < topLeft.size() ? home : topLeft);
  }
}

// The stand-in for an unknown terminal moves as xterm's entry does.
TEST(TerminalCaps, AnsiSetMovesAsXtermDoes) {
  TerminalCaps ansi = TerminalCaps::ansi(), xterm = TerminalCaps::load("xterm-256color");
  for (auto table : {&TerminalCaps::right, &TerminalCaps::left, &TerminalCaps::down, &TerminalCaps::up,
                     &TerminalCaps::column, &TerminalCaps::row}) {
    ASSERT_EQ((ansi.*table).size(), (xterm.*table).size());
    for (size_t n = 2; n < (ansi.*table).size(); ++n) EXPECT_EQ((ansi.*table)[n], (xterm.*table)[n]) << n;
  }
  EXPECT_EQ(ansi.right[1], "\x1b[1C");
  EXPECT_EQ(ansi.column[0], "\x1b[1G");
  EXPECT_EQ(ansi.cursorTo(4, 9), "\x1b[5;10H");
}

}  // namespace
}  // namespace screen
