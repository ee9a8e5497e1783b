// The console a program runs on: the terminal, or a headless screen and script for tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/event_source.h"
#include "platform/input/headless_input.h"
#include "platform/input/keys.h"
#include "platform/input/mouse.h"
#include "platform/screen/headless_display.h"
#include "platform/screen/screen.h"

namespace input {

// Takes the terminal: display, input decoder, extended keys, mouse and bracketed paste.
// False when there is no terminal to take (nothing is installed then).
bool startTerminalConsole();
// Gives the terminal back as it was; call it on every way out. Safe to call twice.
void stopTerminalConsole();

// For a parent that lets its children take the terminal: notes the terminal's modes
// before a child starts, and afterwards, when the child ended on a signal (a kill -9
// leaves it no way to give the terminal back), puts them back with the key and mouse
// modes off and the cursor shown; the alternate screen is left too when no session held
// it, so the child would have entered it for itself.
void noteTerminalForChild();
void recoverTerminalFromChild(bool endedBySignal);

// A fresh machine for one test: a headless screen of `rows` available rows and a scripted
// keyboard and mouse on a fake clock, installed while the object lives (the previous
// back ends come back afterwards). The video buffer is reset to a blank 25-row screen
// and the keyboard, mouse and tick hooks to their power-on state.
//
// Keys and clicks are typed, not stuffed: each arrives typingGapMs after the one before,
// once the program waits (readKey, waitEvent, waitMs). So a box that discards type-ahead
// before it asks still gets the answer the test pushed after the key that opened it.
// Set typingGapMs to 0 for keys that are all waiting at once.
struct HeadlessConsole {
  explicit HeadlessConsole(int rows = 25);
  ~HeadlessConsole();
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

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

  // The buffer programs draw into, and the text of a row or part of one.
  screen::Screen& video();
  std::string rowText(int row);
  std::string text(int row, int col, int len);

  int typingGapMs = 20;
  screen::HeadlessDisplay display;
  HeadlessInput input;

 private:
  screen::Display* previousDisplay_;
  EventSource* previousSource_;
  uint8_t heldButtons_ = 0;
};

}  // namespace input
