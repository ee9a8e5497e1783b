// Showing the video buffer with the mouse pointer drawn into the frame, not into the buffer.
#include "platform/pc/video_screen.h"

#include <cstdint>

#include "platform/screen/display.h"
#include "platform/screen/screen.h"

namespace pc {

void VideoScreen::present(const input::TextPointer* pointer) {
  if (!pointer) return screen::present();
  screen::Screen& v = screen::video();
  screen::Cell under = v.cell(pointer->row, pointer->col);
  uint16_t word = static_cast<uint16_t>(under.attr << 8 | under.ch);
  word = static_cast<uint16_t>((word & pointer->screenMask) ^ pointer->cursorMask);
  v.putCell(pointer->row, pointer->col, {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)});
  screen::present();
  v.putCell(pointer->row, pointer->col, under);
}

int VideoScreen::rows() const { return screen::video().rows(); }

}  // namespace pc
