// The month calendar pop-up: a fixed grid filled with the day numbers of the shown month.
#include "shell/sched/calendar.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "platform/input/keyboard.h"
#include "shell/core/message_box.h"

namespace sched {
namespace {

namespace key = input::key;
using settings::ColourItem;

// Shows one month at a time in a fixed text grid and pages on keys until Enter or Esc. The state
// is a ShownMonth whose first weekday is worked out once from today's date and then carried from
// month to month by the month lengths, so no other date is looked up. Each pass of the loop draws
// the title and a freshly filled grid, then waits for a key. The screen area under the box is
// saved before drawing and put back by the destructor. February stands here with 28 days;
// monthLength adds the leap day.
constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};

// Box-drawing characters as CP437 bytes: one line per grid line, 30 columns each.
constexpr std::array<std::string_view, 14> kGrid = {
    " Sun Mon Tue Wed Thu Fri Sat  ",
    "\xDA\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xBF ",
    "\xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3 ",
    "\xC3\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xB4 ",
    "\xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3 ",
    "\xC3\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xB4 ",
    "\xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3 ",
    "\xC3\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xB4 ",
    "\xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3 ",
    "\xC3\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xB4 ",
    "\xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3 ",
    "\xC3\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xD9 ",
    "\xB3   \xB3   \xB3Page Up/Down , <ESC> ",
    "\xCF\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD",
};

// Positions for 25 rows; Layout::popupRow moves the rows in the taller modes.
constexpr screen::Rect kBox{5, 21, 20, 53};
constexpr int kTitleRow = 6;
constexpr int kGridRow = 7;
constexpr int kGridCol = 23;
constexpr size_t kTitleWidth = 29;
constexpr size_t kNameAt = 7;
// A four-digit year takes columns 17 to 20, which leaves a blank even after September, the longest
// name, in columns 7 to 15.
constexpr size_t kYearEnd = 21;  // the year's digits end before this column of the title
constexpr int kFirstWeekLine = 2;
constexpr int kCellWidth = 4;
constexpr int kNumberCol = 2;  // within a cell line: the two digits after the cell's first column

// firstWeekday belongs to year and month, so the three must change together; previousMonth and
// nextMonth see to that.
struct ShownMonth {
  int year = 0;
  int month = 1;
  int firstWeekday = 0;  // 0 Sunday
  int monthsAway = 0;    // 0: the current month
};

std::string titleLine(const ShownMonth& m) {
  // Both replacements put in as many characters as they take out, so the line keeps its 29 columns
  // and overwrites the whole previous title.
  std::string line(kTitleWidth, ' ');
  line.replace(kNameAt, kMonthNames[size_t(m.month - 1)].size(), kMonthNames[size_t(m.month - 1)]);
  const std::string year = std::to_string(m.year);
  if (year.size() <= kYearEnd) line.replace(kYearEnd - year.size(), year.size(), year);
  return line;
}

// The grid with the shown month's day numbers in its cells.
std::array<std::string, 14> filledGrid(const ShownMonth& m) {
  std::array<std::string, 14> grid;
  for (size_t i = 0; i < kGrid.size(); ++i) grid[i] = std::string(kGrid[i]);
  const int days = monthLength(m.year, m.month);
  for (int day = 1; day <= days; ++day) {
    const int cell = m.firstWeekday + day - 1;
    std::string& line = grid[size_t(kFirstWeekLine + 2 * (cell / 7))];
    const size_t at = size_t(kCellWidth * (cell % 7) + kNumberCol);
    line[at] = day < 10 ? ' ' : char('0' + day / 10);
    line[at + 1] = char('0' + day % 10);
  }
  return grid;
}

// Copying is ruled out because each copy's destructor would restore the same screen area again.
class CalendarScreen {
 public:
  explicit CalendarScreen(core::Shell& shell) : shell_(shell) {}
  ~CalendarScreen() { core::restorePopupArea(shell_, area_); }
  CalendarScreen(const CalendarScreen&) = delete;
  CalendarScreen& operator=(const CalendarScreen&) = delete;

  void run() {
    const screen::Rect box{row(kBox.top), kBox.left, row(kBox.bottom), kBox.right};
    // Must come before the fill, or the box itself would be saved and later put back.
    area_ = core::savePopupArea(shell_, box);
    const uint8_t attr = shell_.colour(ColourItem::InactiveBorders);
    v().fill(box, uint8_t(' '), attr);
    v().frame(box, screen::Border::Double, attr);

    const dos::DateTime today = dos::now();
    today_ = today.day;
    shown_.year = today.year;
    shown_.month = today.month;
    // Goes back from today to the 1st. For Tuesday the 22nd, 2 - 21 = -19, the remainder is -5 and
    // adding 7 gives 2, a Tuesday. The added 7 is needed because a C++ remainder keeps the sign of
    // a negative number.
    shown_.firstWeekday = ((today.weekday - (today.day - 1)) % 7 + 7) % 7;
    for (;;) {
      draw();
      const input::KeyEvent k = input::readKey();
      if (k.code == key::Esc || k.code == key::Enter) return;
      if (k.code == key::PgUp || k.code == 'I') previousMonth();
      else if (k.code == key::PgDn || k.code == 'Q') nextMonth();
    }
  }

 private:
  screen::Screen& v() { return shell_.video(); }
  // Moves a 25-row position to the current screen height. Line offsets are added to its result,
  // which keeps the grid lines together.
  int row(int row25) const { return shell_.layout.popupRow(row25); }

  // Steps to the earlier month first, because its length is the distance between the two first
  // days. From January 2027, a Friday (5), to December with 31 days: 5 + 7 - 3 = 9, so 2, a
  // Tuesday. The 7 keeps the value from going below zero.
  void previousMonth() {
    if (--shown_.month == 0) {
      shown_.month = 12;
      --shown_.year;
    }
    shown_.firstWeekday = (shown_.firstWeekday + 7 - (monthLength(shown_.year, shown_.month) - 28)) % 7;
    --shown_.monthsAway;
  }

  void nextMonth() {
    // Uses the length of the month being left, so it has to run before the month changes: 2 + 31 -
    // 28 = 5 from December 2026 to January 2027.
    shown_.firstWeekday = (shown_.firstWeekday + monthLength(shown_.year, shown_.month) - 28) % 7;
    if (++shown_.month == 13) {
      shown_.month = 1;
      ++shown_.year;
    }
    ++shown_.monthsAway;
  }

  void draw() {
    v().write(row(kTitleRow), kGridCol, titleLine(shown_), shell_.colour(ColourItem::ActiveBorders));
    const std::array<std::string, 14> grid = filledGrid(shown_);
    for (size_t i = 0; i < grid.size(); ++i)
      v().write(row(kGridRow) + int(i), kGridCol, grid[i], shell_.colour(ColourItem::InactiveBorders));
    // The day number of today exists in other months too, so the mark is drawn only when paging is
    // back at the current month.
    if (shown_.monthsAway != 0) return;
    // The same cell arithmetic as in filledGrid; the two must change together or the mark lands on
    // another day.
    const int cell = shown_.firstWeekday + today_ - 1;
    const int line = kFirstWeekLine + 2 * (cell / 7);
    const int col = kCellWidth * (cell % 7) + kNumberCol;
    // Two columns wide even for days below 10, whose first column is a blank.
    v().recolour({row(kGridRow) + line, kGridCol + col, row(kGridRow) + line, kGridCol + col + 1},
                 shell_.colour(ColourItem::ActiveBorders));
  }

  core::Shell& shell_;
  core::PopupArea area_{};
  ShownMonth shown_;
  int today_ = 1;
};

}  // namespace

bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The month must be 1 to 12, since it indexes the table directly.
int monthLength(int year, int month) {
  if (month == 2 && isLeapYear(year)) return 29;
  return kMonthDays[size_t(month - 1)];
}

void showCalendar(core::Shell& shell) {
  CalendarScreen screen(shell);
  screen.run();
}

}  // namespace sched
