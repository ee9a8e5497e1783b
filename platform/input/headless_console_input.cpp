// The scripted keyboard and mouse that tests type and click on.
#include "platform/input/headless_console_input.h"

#include "platform/input/input_state.h"
#include "platform/input/keyboard.h"

namespace input {
namespace {

// Runs a scripted keyboard and mouse with the screen side detached, for programs that need input
// but no display from here. The constructor saves the installed source and screen side, resets the
// input state and installs its own queue; the destructor puts both back. Each push method ends in
// that queue, typingGapMs after the event before.
void resetMachine() {
  detail::resetKeyboard();
  detail::resetMouse();
  detail::resetTimer();
}

}  // namespace

HeadlessConsoleInput::HeadlessConsoleInput() : previousSource_(eventSource()), previousScreen_(screenSide()) {
  resetMachine();
  setTypeAheadFile("");
  setScreenSide(nullptr);
  setEventSource(&input);
}

HeadlessConsoleInput::~HeadlessConsoleInput() {
  // Done before the input member is destroyed, as the installed source points at it.
  setScreenSide(previousScreen_);
  setEventSource(previousSource_);
  resetMachine();
}

void HeadlessConsoleInput::pushKey(KeyCode code, uint8_t shift) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = {code, shift};
  input.push(e, typingGapMs);
}

void HeadlessConsoleInput::pushText(std::string_view text) {
  for (char c : text) {
    uint8_t shift = (static_cast<unsigned char>(c) < 0x80 && isShiftedChar(c)) ? kLeftShift : 0;
    pushKey(static_cast<uint8_t>(c), shift);
  }
}

void HeadlessConsoleInput::pushMouse(const MouseEvent& e) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::Mouse;
  ev.mouse = e;
  // Kept so that a later move or wheel event still reports a button pressed earlier, as in a drag.
  heldButtons_ = e.buttons;
  input.push(ev, typingGapMs);
}

void HeadlessConsoleInput::pushClick(int row, int col, uint8_t button) {
  MouseEvent down;
  down.row = row;
  down.col = col;
  down.press = true;
  down.button = button;
  down.buttons = static_cast<uint8_t>(heldButtons_ | button);
  pushMouse(down);
  MouseEvent up = down;
  up.press = false;
  up.release = true;
  // Clears only the clicked button; others held before the click stay held.
  up.buttons = static_cast<uint8_t>(heldButtons_ & ~button);
  pushMouse(up);
}

void HeadlessConsoleInput::pushWheel(int row, int col, int notches) {
  MouseEvent m;
  m.row = row;
  m.col = col;
  m.buttons = heldButtons_;
  m.wheel = notches < 0 ? -1 : 1;
  for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) pushMouse(m);
}

void HeadlessConsoleInput::pushMove(int row, int col) {
  MouseEvent m;
  m.row = row;
  m.col = col;
  m.buttons = heldButtons_;
  pushMouse(m);
}

}  // namespace input
