// Dialogue page output and key reading for the installer.
#include "installer/dialogue_page.h"

#include "platform/input/keyboard.h"
#include "platform/screen/display.h"
#include "platform/text/letter_case.h"

namespace installer {
namespace {
// Rows count from 0, so 24 is the bottom one of 25; lower keeps it free of text by scrolling once
// row_ gets there.
constexpr int kLastRow = 24;
}

void DialoguePage::newPage() {
  screen::Screen& s = screen::video();
  s.clear(kDialogueAttr);
  s.write(3, 2, "Installation of VORTALIX:", kDialogueAttr);
  s.write(4, 2, "-------------------------", kDialogueAttr);
  row_ = 6;
}

void DialoguePage::say(std::string_view text, int col) {
  screen::video().write(row_, col, text, kDialogueAttr);
}

void DialoguePage::lower(int rows) {
  row_ += rows;
  screen::Screen& s = screen::video();
  // A step of several rows may need several scrolls: from row 23, lower(2) makes 25, scrolls twice
  // and ends on 23 again.
  while (row_ >= kLastRow) {
    s.scrollUp({0, 0, kLastRow, screen::kColumns - 1}, kDialogueAttr);
    --row_;
  }
}

void DialoguePage::showCursor() {
  screen::Screen& s = screen::video();
  s.setCursor(row_, 0);
  s.setCursorShape(screen::CursorShape::Normal);
  screen::present();
}

char readUpperKey() {
  input::KeyEvent k = input::readKey();
  // Without this test the cast would keep just the low byte, and an extended key could pass for a
  // letter.
  if (k.code > 0xFF) return 0;
  return text::upper(static_cast<char>(k.code));
}

char readOneOf(std::string_view wanted) {
  for (;;) {
    char c = readUpperKey();
    if (c != 0 && wanted.find(c) != std::string_view::npos) return c;
  }
}

}  // namespace installer
