// The headless console that tests run programs on.
#include "platform/input/console.h"

#include "platform/input/input_state.h"
#include "platform/input/keyboard.h"
#include "platform/screen/display.h"

namespace input {
namespace {

// Puts a scripted event source and a headless display in the process-wide slots while the object
// lives, so a program under test reads queued events and draws into the shared video buffer.
// Clicks, wheel and moves all pass through pushMouse, which remembers the held buttons for the
// next event. Objects that overlap must end in reverse order, since each puts back what it found.
void resetMachine() {
  detail::resetKeyboard();
  detail::resetMouse();
  detail::resetTimer();
}

}  // namespace

HeadlessConsole::HeadlessConsole(int rows)
    : display(rows), previousDisplay_(screen::display()), previousSource_(eventSource()) {
  screen::Screen& v = screen::video();
  v.setRows(25);
  v.clear();
  v.setCursor(0, 0);
  v.setCursorShape(screen::CursorShape::Normal);
  v.setBlink(true);
  resetMachine();
  setTypeAheadFile("");
  screen::setDisplay(&display);
  setEventSource(&input);
}

HeadlessConsole::~HeadlessConsole() {
  // The slots point at members of this object, so they must be changed before the members are
  // destroyed.
  screen::setDisplay(previousDisplay_);
  setEventSource(previousSource_);
  resetMachine();
}

void HeadlessConsole::pushKey(KeyCode code, uint8_t shift) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = {code, shift};
  input.push(e, typingGapMs);
}

void HeadlessConsole::pushText(std::string_view text) {
  for (char c : text) {
    // char may be signed; without the cast, bytes from 0x80 up would be negative and pass the
    // test.
    uint8_t shift = (static_cast<unsigned char>(c) < 0x80 && isShiftedChar(c)) ? kLeftShift : 0;
    pushKey(static_cast<uint8_t>(c), shift);
  }
}

void HeadlessConsole::pushMouse(const MouseEvent& e) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::Mouse;
  ev.mouse = e;
  heldButtons_ = e.buttons;
  input.push(ev, typingGapMs);
}

void HeadlessConsole::pushClick(int row, int col, uint8_t button) {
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
  // With button 2 held, a click of button 1 reports 3 and then 2.
  up.buttons = static_cast<uint8_t>(heldButtons_ & ~button);
  pushMouse(up);
}

void HeadlessConsole::pushWheel(int row, int col, int notches) {
  MouseEvent m;
  m.row = row;
  m.col = col;
  m.buttons = heldButtons_;
  m.wheel = notches < 0 ? -1 : 1;
  // -3 sends three events of wheel -1; 0 sends none.
  for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) pushMouse(m);
}

void HeadlessConsole::pushMove(int row, int col) {
  MouseEvent m;
  m.row = row;
  m.col = col;
  m.buttons = heldButtons_;
  pushMouse(m);
}

screen::Screen& HeadlessConsole::video() { return screen::video(); }

std::string HeadlessConsole::rowText(int row) { return video().readText(row, 0, screen::kColumns); }

std::string HeadlessConsole::text(int row, int col, int len) { return video().readText(row, col, len); }

}  // namespace input
