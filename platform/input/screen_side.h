// What the input layer asks of the screen: to show it before a wait, with the mouse pointer on it.
#pragma once

#include <cstdint>

namespace input {

// The mouse driver's text pointer on one cell: the cell shows as (cell AND screenMask)
// XOR cursorMask, the character in the low byte and the attribute in the high one, as
// INT 33h defines a software text cursor.
struct TextPointer {
  int row = 0;
  int col = 0;
  uint16_t screenMask = 0xFFFF;
  uint16_t cursorMask = 0x0000;
};

// The console that owns both the screen and the input gives it (pc::VideoScreen); tests
// of the input layer give their own.
class ScreenSide {
 public:
  virtual ~ScreenSide() = default;
  // Shows the screen as the program drew it; a pointer shows only in what is shown, the
  // video buffer keeps the cell under it.
  virtual void present(const TextPointer* pointer) = 0;
  // The rows of the video mode, for the mouse's range.
  virtual int rows() const = 0;
};

// Installs the screen side (not owned); with none, nothing is shown and the screen has
// 25 rows.
void setScreenSide(ScreenSide* s);
ScreenSide* screenSide();

}  // namespace input
