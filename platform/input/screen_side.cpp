// The installed screen side.
#include "platform/input/screen_side.h"

namespace input {
namespace {

ScreenSide* g_screen = nullptr;

}  // namespace

void setScreenSide(ScreenSide* s) { g_screen = s; }

ScreenSide* screenSide() { return g_screen; }

}  // namespace input
