// The mouse driver: presence, pointer, position in pixels (column x 8, row x 8), buttons, press counts.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/input/event_source.h"

namespace input {

// INT 33h button bits.
constexpr uint8_t kMouseLeft = 0x01;
constexpr uint8_t kMouseRight = 0x02;
constexpr uint8_t kMouseMiddle = 0x04;

struct MouseStatus {
  int x = 0;  // pixels: column * 8
  int y = 0;  // pixels: row * 8
  uint8_t buttons = 0;
};

// Reset and presence test: false means "no mouse driver" (not a terminal, or DOS_MOUSE=off).
bool mouseReset();
bool mousePresent();
void mouseShow();
void mouseHide();
bool mouseShown();
MouseStatus mouseStatus();
// Presses of one button (kMouseLeft/kMouseRight/kMouseMiddle) since the last call, with the
// position of the last press; the count is cleared by the call.
int mousePresses(uint8_t button, int* x = nullptr, int* y = nullptr);
int mouseReleases(uint8_t button, int* x = nullptr, int* y = nullptr);
// Wheel notches since the last call (negative: up, towards the top), as a wheel driver's
// counter gives them, with the position of the last one; the count is cleared by the call.
int mouseWheel(int* x = nullptr, int* y = nullptr);
void mouseSetPosition(int x, int y);
void mouseSetRange(int minX, int maxX, int minY, int maxY);

// Asked for every mouse event as it arrives, before the driver counts it; false drops
// it (a blanked screen takes no clicks). Empty: every event is taken.
void setMouseFilter(std::function<bool(const MouseEvent&)> filter);

}  // namespace input
