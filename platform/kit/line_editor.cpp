// The one-line editor: a field that scrolls sideways over a text of up to maxLength characters.
#include "platform/kit/line_editor.h"

#include <algorithm>

#include "platform/input/keyboard.h"
#include "platform/screen/display.h"

namespace kit {
namespace {

using input::KeyCode;
namespace key = input::key;

bool isBlank(char c) { return c == ' '; }

struct Field {
  std::string& text;
  const LineEditOptions& opt;
  int pos = 0;    // cursor, as an index into text; may stand after the last character
  int first = 0;  // index of the first character shown
  bool prefilled = opt.firstKeyReplaces;  // no key has touched the text yet

  int length() const { return static_cast<int>(text.size()); }
  int lastPos() const { return length(); }

  void draw() {
    // After the last character of a full text the cursor stays on the field's last
    // column, so a field as wide as its text never scrolls a blank into view.
    int shownPos = std::min(pos, opt.maxLength - 1);
    first = std::clamp(first, std::max(0, shownPos - opt.visibleWidth + 1), shownPos);
    std::string shown = first < length() ? text.substr(static_cast<size_t>(first)) : "";
    if (opt.masked) shown.assign(shown.size(), '*');
    shown.resize(static_cast<size_t>(opt.visibleWidth), ' ');
    screen::Screen& v = screen::video();
    v.write(opt.row, opt.col, shown, opt.attr);
    v.setCursor(opt.row, opt.col + shownPos - first);
  }

  bool accepts(KeyCode code) const {
    if (code < 0x20 || code > 0xFF) return false;
    if (opt.filter == InputFilter::Digits) return code >= '0' && code <= '9';
    return true;
  }

  void type(char c) {
    size_t at = static_cast<size_t>(pos);
    if (input::insertState() || pos >= length()) {
      if (length() >= opt.maxLength) return;  // full: nothing moves out of the end
      text.insert(at, 1, c);
    } else {
      text[at] = c;
    }
    ++pos;
  }

  void wordLeft() {
    while (pos > 0 && isBlank(text[pos - 1])) --pos;
    while (pos > 0 && !isBlank(text[pos - 1])) --pos;
  }

  void wordRight() {
    while (pos < length() && !isBlank(text[pos])) ++pos;
    while (pos < length() && isBlank(text[pos])) ++pos;
  }

  // True when the key ends the edit.
  bool handle(KeyCode code) {
    if (prefilled && code != key::Enter && code != key::Esc) {
      if (accepts(code)) {
        text.clear();
        pos = 0;
        prefilled = false;
      } else if (code < 0x20 || code > 0xFF) {
        prefilled = false;  // an editing key: the text is being changed, not replaced
      }
    }
    switch (code) {
      case key::Enter:
      case key::Esc: return true;
      case key::Up:
      case key::Down: return opt.endOnUpDown;
      case key::Left: pos = std::max(pos - 1, 0); break;
      case key::Right: pos = std::min(pos + 1, lastPos()); break;
      case key::Home: pos = 0; break;
      case key::End: pos = lastPos(); break;
      case key::CtrlLeft: wordLeft(); break;
      case key::CtrlRight: wordRight(); break;
      case key::CtrlEnd: text.erase(static_cast<size_t>(pos)); break;
      case key::Backspace:
        if (pos > 0) text.erase(static_cast<size_t>(--pos), 1);
        break;
      case key::Del:
        if (pos < length()) text.erase(static_cast<size_t>(pos), 1);
        break;
      default:
        if (accepts(code)) type(static_cast<char>(code));
        break;
    }
    return false;
  }
};

}  // namespace

input::KeyCode editLine(std::string& text, const LineEditOptions& opt) {
  LineEditOptions o = opt;
  o.maxLength = std::max(o.maxLength, 1);
  o.visibleWidth = std::max(o.visibleWidth, 1);
  if (static_cast<int>(text.size()) > o.maxLength) text.resize(static_cast<size_t>(o.maxLength));
  Field f{text, o};
  screen::Screen& v = screen::video();
  screen::CursorShape shape = v.cursorShape();
  v.setCursorShape(screen::CursorShape::Normal);
  for (;;) {
    f.draw();
    input::KeyEvent k = input::readKey();
    if (f.handle(k.code)) {
      f.draw();
      v.setCursorShape(shape);
      return k.code;
    }
  }
}

}  // namespace kit
