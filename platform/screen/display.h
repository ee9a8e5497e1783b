// The machine's one screen and the back end that shows it (terminal or headless).
#pragma once

#include "platform/screen/screen.h"

namespace screen {

// What a back end does with the buffer. The terminal renders it; the headless
// back end keeps it for tests to read.
class Display {
 public:
  virtual ~Display() = default;
  // Shows the buffer: only what changed since the last call.
  virtual void present(const Screen& s) = 0;
  // Rows the back end can show (the terminal's height; headless: as configured).
  virtual int availableRows() const = 0;
  // Hands the terminal to a child program (cooked mode, cursor shown) and back.
  virtual void suspend() {}
  virtual void resume() {}
  // Sounds the speaker once, as the BIOS does when it writes character 07h.
  virtual void bell() {}
};

// The video memory every program draws into.
Screen& video();
// Installs the back end (not owned); nullptr leaves a headless buffer that shows nothing.
void setDisplay(Display* d);
Display* display();
// Pushes the current buffer to the back end (the input wait calls it before blocking).
void present();
// The bell of the back end, if it has one.
void bell();

// Video mode as the BIOS offers it. Every back end is an "EGA/VGA": 25 rows always
// show; 43 and 50 rows need a back end of that many rows.
bool rowsShowable(int rows);
// The rows the back end holds (0 with none installed).
int availableRows();
// 25, or the largest of 43/50 the back end holds; returns the rows now set.
int setVideoRows(int wanted);

}  // namespace screen
