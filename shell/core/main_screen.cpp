// Painting the main screen and re-colouring the window frames.
#include "shell/core/main_screen.h"

namespace core {
using settings::ColourItem;
namespace {

// Paints the main screen's background and redraws parts of a window on request. paintMainScreen
// lays down colours, shadows and labels; drawWindow fills in contents, information elements and
// frame colours as its mask asks. The tables here give 25-row places that Layout moves, but window
// records hold real rows, so adjustLayoutForRows changes the records themselves.
struct Area {
  int top, left, bottom, right;
};

// Right shadows (rows 4-21) and bottom shadows (rows 21-22) of the four windows.
constexpr Area kRightShadows[] = {{4, 8, 21, 9}, {4, 26, 21, 27}, {4, 46, 21, 47}, {4, 77, 21, 78}};
constexpr Area kBottomShadows[] = {{21, 2, 22, 9}, {21, 12, 22, 27}, {21, 30, 22, 47}, {21, 50, 22, 78}};
constexpr Area kInteriors[] = {{3, 1, 21, 8}, {3, 11, 21, 26}, {3, 29, 21, 46}, {3, 49, 21, 77}};
constexpr uint8_t kHalfBlock = 0xDC;

struct Label {
  int row, col;
  std::string_view text;
};
// A label with a value ends where its element begins: %d= at column 51 takes three columns, and
// the path is drawn from column 54. Move such a label only together with its entry in kElements.
constexpr Label kLabels[] = {
    {3, 3, "Pages"},          {4, 1, "\x12"},           {3, 12, "Tools on Page:"}, {3, 31, "Directory Tree"},
    {4, 31, "Drives: \\ or /"}, {4, 29, "\x12"},         {3, 51, "%d="},            {4, 49, "\x12 %m="},
    {4, 68, "Order:"},        {21, 49, "Files:    /"}, {21, 65, "Size:"},         {21, 31, "Free:"},
    {21, 12, "%i="},
};
constexpr int kVariablesRow = 24;
constexpr std::string_view kVariablesLine = "  %1=             %2=             %o=             %t=";

void recolourFrame(Shell& shell, const WindowRecord& w, uint8_t attr) {
  screen::Screen& v = shell.video();
  for (int r : {w.top - 2, w.top - 1, w.bottom + 1}) v.recolour({r, w.left, r, w.right}, attr);
}

}  // namespace

// Adds to the records in place, so it must run only once on a set of 25-row records.
void adjustLayoutForRows(Shell& shell) {
  const int extra = shell.layout.extraRows;
  if (extra == 0) return;
  for (uint8_t n = kPagesWindow; n <= kFilesWindow; ++n) {
    WindowRecord& w = shell.window(n);
    w.bottom += extra;
    if (w.cursorRow > w.listRows() + 4) w.cursorRow = uint8_t(w.listRows() + 4);
  }
  // The 16 entries at 25 rows become 34 at 43 rows and 41 at 50.
  shell.window(kToolsOnPageWindow).capacity = uint16_t(16 + extra);
  for (uint8_t n : {kJobListWindow, kTodoListWindow}) {
    shell.window(n).top += 6;
    shell.window(n).bottom += 6;
    shell.window(n).cursorRow = uint8_t(shell.window(n).cursorRow + 6);
  }
  shiftPopups(shell, true);
}

// Asking for the state already set does nothing; without that check the 6 rows would be added
// twice.
void shiftPopups(Shell& shell, bool on) {
  if (shell.layout.extraRows == 0 || shell.layout.popupsShifted == on) return;
  shell.layout.popupsShifted = on;
  const int by = on ? 6 : -6;
  WindowRecord& w = shell.window(kToolListWindow);
  w.top += by;
  w.bottom += by;
  w.cursorRow = uint8_t(w.cursorRow + by);
}

void paintMainScreen(Shell& shell) {
  screen::Screen& v = shell.video();
  const Layout& l = shell.layout;
  auto fill = [&](Area a, uint8_t ch, uint8_t attr) {
    v.fill({l.mainRow(a.top), a.left, l.mainRow(a.bottom), a.right}, ch, attr);
  };
  fill({0, 0, 24, 79}, ' ', shell.colour(ColourItem::CommandLines));
  // Leaves rows 0, 1 and 24 in the command line colour.
  fill({2, 0, 23, 79}, ' ', shell.colour(ColourItem::Desktop));
  const uint8_t shadow = shell.colour(ColourItem::Shadows);
  for (Area a : kRightShadows) fill(a, ' ', shadow);
  for (Area a : kBottomShadows) fill(a, kHalfBlock, shadow);
  // Painted after the shadows, which reach under the windows: the Pages interior covers column 8,
  // so only column 9 of its right shadow shows.
  for (Area a : kInteriors) fill(a, ' ', shell.colour(ColourItem::Entries));
  for (const Label& lab : kLabels) v.write(l.mainRow(lab.row), lab.col, lab.text, shell.colour(ColourItem::Entries));
  v.write(l.mainRow(kVariablesRow), 0, kVariablesLine, shell.colour(ColourItem::CommandLines));
}

void drawWindow(Shell& shell, WindowRecord& w, uint16_t mask) {
  if (mask & RedrawContents) {
    // drawListWindow writes only rows that have an entry, so old rows must be blanked first.
    shell.video().fill({w.top, w.left, w.bottom, w.right}, uint8_t(' '), shell.colour(ColourItem::Entries));
    if (w.drawContents) w.drawContents();
    else drawListWindow(shell, w);
  }
  for (int bit = 1; bit <= 12; ++bit)
    if (mask & (1u << bit)) drawElement(shell, bit);
  if (mask & RedrawFrames) {
    uint8_t& previous = shell.menu.previousWindow;
    if (previous >= kPagesWindow && previous <= kFilesWindow && previous != w.number)
      recolourFrame(shell, shell.window(previous), shell.colour(ColourItem::InactiveBorders));
    // The current window must be set before the call, or its frame takes the inactive colour.
    const bool active = w.number == shell.settings.currentWindow();
    recolourFrame(shell, w, shell.colour(active ? ColourItem::ActiveBorders : ColourItem::InactiveBorders));
    previous = w.number;
  }
}

}  // namespace core
