// The machine's one video buffer, its back end, and the BIOS video-mode rules.
#include "platform/screen/display.h"

namespace screen {
namespace {

Display* g_display = nullptr;

}  // namespace

Screen& video() {
  static Screen s;
  return s;
}

void setDisplay(Display* d) { g_display = d; }

Display* display() { return g_display; }

void present() {
  if (g_display) g_display->present(video());
}

void bell() {
  if (g_display) g_display->bell();
}

int availableRows() { return g_display ? g_display->availableRows() : 0; }

bool rowsShowable(int rows) { return rows == 25 || availableRows() >= rows; }

int setVideoRows(int wanted) {
  int rows = 25;
  if (wanted != 25 && g_display) {
    int avail = g_display->availableRows();
    if (avail >= 50)
      rows = 50;
    else if (avail >= 43)
      rows = 43;
  }
  video().setRows(rows);
  return rows;
}

}  // namespace screen
