// The keyboard, mouse and clock of a fresh machine for one test, scripted on a fake clock.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/input/event_source.h"
#include "platform/input/headless_input.h"
#include "platform/input/keys.h"
#include "platform/input/mouse.h"
#include "platform/input/screen_side.h"

namespace input {

// A scripted keyboard and mouse on a fake clock, installed while the object lives (the
// previous source and screen side come back afterwards), with the keyboard, mouse and
// tick hooks in their power-on state and no type-ahead file. No screen side is set:
// pc::HeadlessConsole sets the video's, tests of this layer their own.
//
// Keys and clicks are typed, not stuffed: each arrives typingGapMs after the one before,
// once the program waits (readKey, waitEvent, waitMs). So a box that discards type-ahead
// before it asks still gets the answer the test pushed after the key that opened it.
// Set typingGapMs to 0 for keys that are all waiting at once.
struct HeadlessConsoleInput {
  HeadlessConsoleInput();
  ~HeadlessConsoleInput();
  HeadlessConsoleInput(const HeadlessConsoleInput&) = delete;
  HeadlessConsoleInput& operator=(const HeadlessConsoleInput&) = delete;

  void pushKey(KeyCode code, uint8_t shift = 0);
  void pushKey(KeyEvent k) { pushKey(k.code, k.shift); }
  // Each character (CP437 bytes) as its key; upper-case and shifted symbols carry Shift.
  void pushText(std::string_view text);
  void pushMouse(const MouseEvent& e);
  // Press and release of one button (kMouseLeft, kMouseRight, kMouseMiddle) on a cell.
  void pushClick(int row, int col, uint8_t button = kMouseLeft);
  // Wheel notches on a cell: negative up, positive down, one event each.
  void pushWheel(int row, int col, int notches);
  // The pointer moves to a cell with no button change.
  void pushMove(int row, int col);
  // A pause in the script: the next event comes ms later.
  void pushWait(int ms) { input.pushWait(ms); }
  void advanceMs(uint64_t ms) { input.advanceMs(ms); }
  uint64_t nowMs() { return input.nowMs(); }

  int typingGapMs = 20;
  HeadlessInput input;

 private:
  EventSource* previousSource_;
  ScreenSide* previousScreen_;
  uint8_t heldButtons_ = 0;
};

}  // namespace input
