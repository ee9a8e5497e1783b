// The shell state's starting values.
#include "shell/core/shell.h"

#include "platform/screen/display.h"

namespace core {

Shell::Shell() {
  for (uint8_t n = 1; n <= windows.size(); ++n) windows[n - 1] = initialWindow(n);
}

screen::Screen& Shell::video() { return screen::video(); }

}  // namespace core
