// The shell state's starting values.
#include "shell/core/shell.h"

#include "platform/screen/display.h"

namespace core {

Shell::Shell() {
  // Until the settings file is read, a failure is shown (and the screen left) in the
  // colours of a fresh installation rather than in attribute 0.
  settings = initialSettings();
  applyMonitorChoice(settings, 'C');
  for (uint8_t n = 1; n <= windows.size(); ++n) windows[n - 1] = initialWindow(n);
}

screen::Screen& Shell::video() { return screen::video(); }

FileManagerInterface& Shell::fileManager() {
  static NoFileManager none;  // holds nothing, so one serves every Shell
  return fileManager_ ? *fileManager_ : none;
}

}  // namespace core
