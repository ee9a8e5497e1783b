// The headless console that tests run programs on.
#include "platform/pc/headless_console.h"

namespace pc {

HeadlessConsole::HeadlessConsole(int rows) : display(rows), previousDisplay_(screen::display()) {
  screen::Screen& v = screen::video();
  v.setRows(25);
  v.clear();
  v.setCursor(0, 0);
  v.setCursorShape(screen::CursorShape::Normal);
  v.setBlink(true);
  screen::setDisplay(&display);
  input::setScreenSide(&screen_);
}

// The screen side goes back with the input, in the base's destructor.
HeadlessConsole::~HeadlessConsole() { screen::setDisplay(previousDisplay_); }

screen::Screen& HeadlessConsole::video() { return screen::video(); }

std::string HeadlessConsole::rowText(int row) { return video().readText(row, 0, screen::kColumns); }

std::string HeadlessConsole::text(int row, int col, int len) { return video().readText(row, col, len); }

}  // namespace pc
