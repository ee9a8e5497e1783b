// The mouse driver as INT 33h offers it, fed by the event source's mouse reports.
#include "platform/input/mouse.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>

#include "platform/input/event_source.h"
#include "platform/input/input_state.h"
#include "platform/input/screen_side.h"

namespace input {
namespace {

// Keeps one global pointer state, fed by mouse reports and read by the program. mouseEvent turns a
// report's cell into pixels, 8 to a cell, clamps them to the set range and adds up presses,
// releases and wheel notches until a reader takes them and clears the count. presentScreen goes
// the other way, from pixels back to the cell the pointer is drawn on. Only mouseReset sets the
// present flag, and without it the readers give zeros and mouseShow does nothing.
struct ButtonCounter {
  int presses = 0;
  int releases = 0;
  int pressX = 0, pressY = 0;
  int releaseX = 0, releaseY = 0;
};

struct MouseState {
  bool present = false;
  bool shown = false;
  int x = 0, y = 0;
  uint8_t buttons = 0;
  int minX = 0, maxX = 639, minY = 0, maxY = 199;
  ButtonCounter counters[3];  // left, right, middle
  int wheel = 0;
  int wheelX = 0, wheelY = 0;
};

MouseState g_mouse;
std::function<bool(const MouseEvent&)> g_mouseFilter;

// The order matches MouseState::counters; -1 stands for no button and for several bits at once.
int counterIndex(uint8_t button) {
  switch (button) {
    case kMouseLeft: return 0;
    case kMouseRight: return 1;
    case kMouseMiddle: return 2;
    default: return -1;
  }
}

void clampPosition() {
  g_mouse.x = std::clamp(g_mouse.x, g_mouse.minX, g_mouse.maxX);
  g_mouse.y = std::clamp(g_mouse.y, g_mouse.minY, g_mouse.maxY);
}

bool mouseWanted() {
  const char* env = std::getenv("DOS_MOUSE");
  if (env && strcasecmp(env, "off") == 0) return false;
  EventSource* s = eventSource();
  return s && s->hasMouse();
}

}  // namespace

namespace detail {

void mouseEvent(const MouseEvent& e) {
  // Asked first, so a dropped event changes nothing, not even the position or the held buttons.
  if (g_mouseFilter && !g_mouseFilter(e)) return;
  g_mouse.x = e.col * 8;
  g_mouse.y = e.row * 8;
  clampPosition();
  g_mouse.buttons = e.buttons;
  // Handled before the button lookup, since a notch that names no button returns there.
  if (e.wheel != 0) {
    g_mouse.wheel += e.wheel;
    g_mouse.wheelX = g_mouse.x;
    g_mouse.wheelY = g_mouse.y;
  }
  int i = counterIndex(e.button);
  if (i < 0) return;
  ButtonCounter& c = g_mouse.counters[i];
  // Moves leave the shift flags alone; a click replaces those of the last key.
  if (e.press || e.release) detail::setCurrentShift(e.shift);
  if (e.press) {
    ++c.presses;
    c.pressX = g_mouse.x;
    c.pressY = g_mouse.y;
  }
  if (e.release) {
    ++c.releases;
    c.releaseX = g_mouse.x;
    c.releaseY = g_mouse.y;
  }
}

void resetMouse() {
  g_mouse = MouseState{};
  // mouseReset, the program's own reset, leaves the filter in place; this one drops it too.
  g_mouseFilter = nullptr;
}

void presentScreen() {
  ScreenSide* screen = screenSide();
  if (!screen) return;
  EventSource* s = eventSource();
  if (!g_mouse.shown || !s || !s->drawsPointer()) return screen->present(nullptr);
  // The driver's text cursor: screen mask 77FFh, cursor mask 7700h.
  TextPointer pointer{g_mouse.y / 8, g_mouse.x / 8, 0x77FF, 0x7700};
  screen->present(&pointer);
}

}  // namespace detail

bool mouseReset() {
  bool present = mouseWanted();
  // Must come before the state is wiped: with the shown flag gone, a later mouseHide would return
  // early and the source would keep its pointer.
  if (g_mouse.shown)
    if (EventSource* s = eventSource()) s->setMouseVisible(false);
  g_mouse = MouseState{};
  g_mouse.present = present;
  // The driver's reset: pointer hidden, in the middle, range the whole screen.
  ScreenSide* screen = screenSide();
  // With 25 rows this is 25 x 8 - 1 = 199, and the middle below is 100.
  g_mouse.maxY = (screen ? screen->rows() : 25) * 8 - 1;
  g_mouse.x = 320;
  g_mouse.y = (g_mouse.maxY + 1) / 2;
  return present;
}

bool mousePresent() { return g_mouse.present; }

void mouseShow() {
  // A flag, not a nesting count: one mouseHide undoes several mouseShow calls.
  if (!g_mouse.present || g_mouse.shown) return;
  g_mouse.shown = true;
  if (EventSource* s = eventSource()) s->setMouseVisible(true);
}

void mouseHide() {
  if (!g_mouse.shown) return;
  g_mouse.shown = false;
  if (EventSource* s = eventSource()) s->setMouseVisible(false);
}

bool mouseShown() { return g_mouse.shown; }

MouseStatus mouseStatus() {
  if (!g_mouse.present) return {};
  return {g_mouse.x, g_mouse.y, g_mouse.buttons};
}

int mousePresses(uint8_t button, int* x, int* y) {
  int i = counterIndex(button);
  if (i < 0 || !g_mouse.present) return 0;
  ButtonCounter& c = g_mouse.counters[i];
  if (x) *x = c.pressX;
  if (y) *y = c.pressY;
  // Only the count is cleared; with no new press the next call gives 0 and the old position.
  int n = c.presses;
  c.presses = 0;
  return n;
}

int mouseReleases(uint8_t button, int* x, int* y) {
  int i = counterIndex(button);
  if (i < 0 || !g_mouse.present) return 0;
  ButtonCounter& c = g_mouse.counters[i];
  if (x) *x = c.releaseX;
  if (y) *y = c.releaseY;
  int n = c.releases;
  c.releases = 0;
  return n;
}

int mouseWheel(int* x, int* y) {
  if (!g_mouse.present) return 0;
  if (x) *x = g_mouse.wheelX;
  if (y) *y = g_mouse.wheelY;
  int n = g_mouse.wheel;
  g_mouse.wheel = 0;
  return n;
}

void mouseSetPosition(int x, int y) {
  g_mouse.x = x;
  g_mouse.y = y;
  clampPosition();
}

void mouseSetRange(int minX, int maxX, int minY, int maxY) {
  // Swapped bounds are put in order, because std::clamp is undefined when the low one is greater.
  g_mouse.minX = std::min(minX, maxX);
  g_mouse.maxX = std::max(minX, maxX);
  g_mouse.minY = std::min(minY, maxY);
  g_mouse.maxY = std::max(minY, maxY);
  clampPosition();
}

void setMouseFilter(std::function<bool(const MouseEvent&)> filter) { g_mouseFilter = std::move(filter); }

}  // namespace input
