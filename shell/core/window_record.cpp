// The eight list windows' 25-row geometry.
#include "shell/core/window_record.h"

namespace core {
namespace {

struct WindowGeometry {
  int top, bottom, left, right;
  uint16_t capacity;
  bool scrollRedraw;
};

constexpr WindowGeometry kWindows[8] = {
    {5, 20, 1, 8, 100, true},             // Pages
    {5, 20, 11, 26, 16, false},           // Tools on Page
    {5, 20, 29, 46, 2048, true},          // Directory Tree
    {5, 20, 49, 77, 2048, true},          // Files
    {6, 20, 42, 55, kUnlimited, true},    // tool list
    {4, 23, 40, 77, 20, false},           // tool editor lines
    {7, 19, 28, 74, kUnlimited, true},    // job list
    {6, 20, 16, 70, kUnlimited, true},    // to-do list
};

}  // namespace

WindowRecord initialWindow(uint8_t number) {
  const WindowGeometry& g = kWindows[number - 1];
  WindowRecord w;
  w.top = g.top;
  w.left = g.left;
  w.bottom = g.bottom;
  w.right = g.right;
  w.number = number;
  w.width = uint8_t(g.right - g.left + 1);
  w.cursorRow = uint8_t(g.top);
  w.capacity = g.capacity;
  w.currentIndex = 1;
  w.scrollRedraw = g.scrollRedraw;
  return w;
}

}  // namespace core
