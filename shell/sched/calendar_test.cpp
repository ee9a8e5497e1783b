// Tests for the month calendar: the days of the shown month, paging, today's mark.
#include "shell/sched/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/timer.h"
#include "shell/core/main_screen.h"
#include "shell/core/test_shell.h"

namespace sched {
namespace {

namespace key = input::key;

// The tests run the whole pop-up with a fixed clock and queued keys and look at the screens it
// drew. A key hook copies the screen's cells at each key the calendar reads, so screens[0] is the
// first month shown and each later entry is the result of the key before it. The helpers read text
// and colours from these copies by 25-row screen positions. Month lengths are tested directly,
// with centuries on both sides of the 400-year rule.
TEST(Calendar, MonthLengths) {
  const struct {
    int year, month, days;
  } cases[] = {
      {2000, 2, 29}, {1996, 2, 29}, {1999, 2, 28}, {1900, 2, 28}, {2100, 2, 28},
      {2400, 2, 29}, {2026, 1, 31}, {2026, 4, 30}, {2026, 12, 31},
  };
  for (const auto& c : cases) EXPECT_EQ(monthLength(c.year, c.month), c.days) << c.year << "-" << c.month;
}

struct CalendarTest : ::testing::Test, core::testing::TestShell {
  std::vector<std::vector<screen::Cell>> screens;
  int rowShift = 0;
  CalendarTest() {
    input::setKeyHook([this] { screens.push_back(screen::video().cells()); });
  }
  // The hook holds a pointer to this fixture, so it has to be removed before the fixture is gone.
  ~CalendarTest() override { input::setKeyHook(nullptr); }

  // The keys have to end with Esc or Enter, because nothing else leaves the calendar's loop; the
  // check afterwards catches a list that was too short.
  void run(std::string_view clock, const std::vector<input::KeyEvent>& keys) {
    home.setClock(clock);
    for (const input::KeyEvent& k : keys) console.pushKey(k);
    showCalendar(shell);
    EXPECT_FALSE(console.input.ranDry());
  }
  const screen::Cell& at(size_t shown, int row, int col) const {
    // rowShift is added here alone, so the text and cell helpers work unchanged on a taller
    // screen.
    return screens[shown][size_t((row + rowShift) * screen::kColumns + col)];
  }
  std::string text(size_t shown, int row, int col, int len) const {
    std::string out;
    for (int c = col; c < col + len; ++c) out += char(at(shown, row, c).ch);
    return out;
  }
  // The two characters of each of the 37 day cells, Sunday of the first week first.
  std::vector<std::string> cells(size_t shown) const {
    std::vector<std::string> out;
    for (int i = 0; i < 37; ++i) out.push_back(text(shown, 9 + 2 * (i / 7), 25 + 4 * (i % 7), 2));
    return out;
  }
};

std::string number(int day) { return (day < 10 ? " " : "") + std::to_string(day); }

TEST_F(CalendarTest, ShowsTheDaysOfTheMonthFromItsFirstWeekday) {
  const struct {
    const char* clock;
    int pages;  // Page Down (positive) or Page Up presses before the screen checked
    const char* title;
    // The weekday of the 1st, with 0 for Sunday, which is also the index of its cell.
    int firstCell;
    int days;
  } cases[] = {
      {"2000-02-10 09:00", 0, "       February  2000", 2, 29},
      {"1996-02-29 09:00", 0, "       February  1996", 4, 29},
      {"1999-02-01 09:00", 0, "       February  1999", 1, 28},
      {"1999-12-31 23:59", 1, "       January   2000", 6, 31},
      {"2015-02-14 12:00", 0, "       February  2015", 0, 28},
      {"2026-09-30 12:00", 0, "       September 2026", 2, 30},
      {"2099-12-01 00:00", 2, "       February  2100", 1, 28},
      {"1980-01-15 00:00", -959, "       February  1900", 4, 28},
  };
  // The last case pages back 959 months from January 1980 to February 1900. One wrong month length
  // on the way would shift the first weekday, and 1900 itself must not count as a leap year.
  for (const auto& c : cases) {
    screens.clear();
    std::vector<input::KeyEvent> keys(size_t(c.pages < 0 ? -c.pages : c.pages),
                                      input::KeyEvent{c.pages < 0 ? key::PgUp : key::PgDn, 0});
    keys.push_back({key::Esc, 0});
    run(c.clock, keys);
    // The last copy was taken when Esc was read, after all the paging.
    const size_t last = screens.size() - 1;
    EXPECT_EQ(text(last, 6, 23, 29), std::string(c.title) + std::string(29 - std::string(c.title).size(), ' '))
        << c.clock;
    // Cells outside the month have to stay blank, so all 37 are compared and not just the numbered
    // ones.
    std::vector<std::string> expected(37, "  ");
    for (int d = 1; d <= c.days; ++d) expected[size_t(c.firstCell + d - 1)] = number(d);
    EXPECT_EQ(cells(last), expected) << c.clock;
  }
}

TEST_F(CalendarTest, GridFrameAndColours) {
  shell.settings.setColour(settings::ColourItem::InactiveBorders, 0x13);
  shell.settings.setColour(settings::ColourItem::ActiveBorders, 0x1E);
  run("2026-12-22 10:00", {{key::Esc, 0}});
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(text(0, 7, 23, 30), " Sun Mon Tue Wed Thu Fri Sat  ");
  EXPECT_EQ(text(0, 19, 23, 30), "\xB3   \xB3   \xB3Page Up/Down , <ESC> ");
  // The grid's last line falls on the bottom border of the box, so the corners and the first
  // double line come from the frame and the 30 columns between from the grid.
  EXPECT_EQ(text(0, 20, 21, 33), "\xC8\xCD\xCF\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCF" + std::string(21, '\xCD') + "\xBC");
  EXPECT_EQ(text(0, 5, 21, 1), "\xC9");
  EXPECT_EQ(at(0, 6, 23).attr, 0x1E);
  EXPECT_EQ(at(0, 8, 23).attr, 0x13);
  // Today, the 22nd, a Tuesday of the fourth week row: its digits only.
  EXPECT_EQ(text(0, 15, 33, 2), "22");
  EXPECT_EQ(at(0, 15, 33).attr, 0x1E);
  EXPECT_EQ(at(0, 15, 34).attr, 0x1E);
  // The cell's blank column before the digits keeps the normal colour, and so does Monday the
  // 21st, checked in the next line.
  EXPECT_EQ(at(0, 15, 32).attr, 0x13);
  EXPECT_EQ(at(0, 15, 29).attr, 0x13);
}

TEST_F(CalendarTest, PagingAwayAndBackMarksTodayAgain) {
  shell.settings.setColour(settings::ColourItem::InactiveBorders, 0x13);
  shell.settings.setColour(settings::ColourItem::ActiveBorders, 0x1E);
  // Lower-case i and q, Home and a letter page nothing.
  run("2026-12-22 10:00", {{key::PgDn, 0}, {'I', 1}, {'i', 0}, {'q', 0}, {key::Home, 0}, {'Q', 1}, {key::PgUp, 0},
                           {key::Enter, 0}});
  // One copy for each key read, including the keys that change nothing.
  ASSERT_EQ(screens.size(), 8u);
  const char* titles[] = {"December  2026", "January   2027", "December  2026", "December  2026",
                          "December  2026", "December  2026", "January   2027", "December  2026"};
  for (size_t i = 0; i < screens.size(); ++i) {
    EXPECT_EQ(text(i, 6, 30, 14), titles[i]) << i;
    // Counts highlighted cells over all six week rows: two for today's digits while December is
    // shown, none in January.
    int marked = 0;
    for (int r = 9; r <= 19; r += 2)
      for (int c = 24; c <= 52; ++c) marked += at(i, r, c).attr == 0x1E;
    EXPECT_EQ(marked, text(i, 6, 30, 3) == "Dec" ? 2 : 0) << i;
  }
}

TEST_F(CalendarTest, RestoresTheScreenUnderIt) {
  // The text starts in column 20, just left of the box, and runs on under it, so both covered and
  // uncovered cells are compared.
  screen::video().write(10, 20, "under the calendar", 0x17);
  const std::vector<screen::Cell> before = screen::video().cells();
  run("2026-12-22 10:00", {{key::PgDn, 0}, {key::Esc, 0}});
  EXPECT_EQ(screen::video().cells(), before);
}

TEST_F(CalendarTest, TallScreenMovesItDown) {
  pc::HeadlessConsole tall(50);
  ASSERT_TRUE(screen::video().setRows(50));
  input::setKeyHook([this] { screens.push_back(screen::video().cells()); });
  shell.layout.extraRows = 25;
  core::adjustLayoutForRows(shell);
  home.setClock("2026-12-22 10:00");
  // The key goes to the 50-row console, so the run helper, which feeds the fixture's own console,
  // is not used here.
  tall.pushKey(key::Esc);
  showCalendar(shell);
  EXPECT_FALSE(tall.input.ranDry());
  ASSERT_EQ(screens.size(), 1u);
  // With 25 extra rows the box moves down by 6, so the title expected at row 6 is read from row
  // 12.
  rowShift = 6;
  EXPECT_EQ(text(0, 6, 30, 8), "December");
  EXPECT_EQ(text(0, 7, 23, 4), " Sun");
  EXPECT_EQ(text(0, 15, 33, 2), "22");
}

}  // namespace
}  // namespace sched
