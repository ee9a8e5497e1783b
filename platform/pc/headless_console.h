// The headless console that tests run programs on: a headless screen over the scripted keyboard and mouse.
#pragma once

#include <string>

#include "platform/input/headless_console_input.h"
#include "platform/pc/video_screen.h"
#include "platform/screen/display.h"
#include "platform/screen/headless_display.h"
#include "platform/screen/screen.h"

namespace pc {

// A fresh machine for one test: a headless screen of `rows` available rows and the
// scripted keyboard and mouse of input::HeadlessConsoleInput, installed while the object
// lives (the previous back ends come back afterwards). The video buffer is reset to a
// blank 25-row screen.
struct HeadlessConsole : input::HeadlessConsoleInput {
  explicit HeadlessConsole(int rows = 25);
  ~HeadlessConsole();

  // The buffer programs draw into, and the text of a row or part of one.
  screen::Screen& video();
  std::string rowText(int row);
  std::string text(int row, int col, int len);

  screen::HeadlessDisplay display;

 private:
  VideoScreen screen_;
  screen::Display* previousDisplay_;
};

}  // namespace pc
