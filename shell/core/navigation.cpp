// Navigation: bar moves with deferred onMove, clamping, window switches, mouse on lines and windows.
#include "shell/core/navigation.h"

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/timer.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_table.h"

namespace core {
namespace {

// After a press pollMouse waits this long for a second one, so a single click also takes effect
// only after 330 ms.
constexpr int kDoubleClickMs = 330;
constexpr uint8_t kTabArrow = 0x1A;
constexpr int kFirstWindowRow = 3;
constexpr int kLineRepeatMs = 4;
constexpr int kPageRepeatMs = 135;

// A mouse action: a key it stands for, or a new current window/bar (the loop restarts).
struct MouseAction {
  // Both fields can be set, as when a double click also moves the bar. readKeyOrMouse stops
  // waiting on either one; navigationLoop looks only at the key.
  bool restart = false;
  std::optional<input::KeyEvent> key;
};

bool mouseOn(const Shell& shell) { return shell.settings.mouse() && input::mousePresent(); }

bool isMainWindow(uint8_t n) { return n >= kPagesWindow && n <= kFilesWindow; }

// A click inside the main windows' area.
MouseAction windowClick(Shell& shell, int row, int col, uint8_t button, bool twice) {
  MouseAction a;
  const uint8_t current = shell.settings.currentWindow();
  for (uint8_t n = kPagesWindow; n <= kFilesWindow; ++n) {
    WindowRecord& w = shell.window(n);
    if (col < w.left || col > w.right || row < kFirstWindowRow || row > w.bottom) continue;
    if (shell.menu.singleWindowMode && n != current) return a;
    if (n != current) {
      shell.settings.setCurrentWindow(n);
      a.restart = true;
    }
    if (row < w.top) {
      // Title rows scroll the current window.
      if (n == current) {
        // The window is split at its middle column: for columns 49 to 79 that would be 64, with 63
        // still in the left half. The left button scrolls by lines, the right one by pages.
        const bool left = col < (w.left + w.right + 1) / 2;
        a.key = input::KeyEvent{button == input::kMouseRight ? (left ? input::key::PgUp : input::key::PgDn)
                                                            : (left ? input::key::Up : input::key::Down),
                                0};
        // Remembered so that readKeyOrMouse can repeat the key while this button stays down.
        shell.menu.heldScrollKey = a.key->code;
        shell.menu.heldScrollButton = button;
      }
      return a;
    }
    if (w.itemCount > 0) {
      // The entry is counted from the bar: with entry 5 on row 9, a click on row 12 means entry 8.
      // A click below the last entry chooses the last one, and newRow follows the limited index.
      int index = int(w.currentIndex) + (row - int(w.cursorRow));
      if (index > int(w.itemCount)) index = w.itemCount;
      if (index < 1) index = 1;
      int newRow = int(w.cursorRow) + (index - int(w.currentIndex));
      if (index != w.currentIndex) {
        // The old bar is removed while the record still holds its row. onMove is not called here,
        // only marked as owed for navigationLoop.
        highlightBar(shell, w, false);
        w.currentIndex = uint16_t(index);
        w.cursorRow = uint8_t(newRow);
        shell.menu.moveOwed[n - 1] = true;
        a.restart = true;
      }
    }
    if (button == input::kMouseLeft && twice) a.key = input::KeyEvent{input::key::Enter, 0};
    if (button == input::kMouseRight) {
      if (n == kFilesWindow) a.key = input::KeyEvent{input::key::Space, uint8_t(twice ? input::kShiftBits : 0)};
      else if (twice && n == kDirectoryTreeWindow) a.key = input::KeyEvent{'/', 0};
      else if (twice && n == kToolsOnPageWindow) a.key = input::KeyEvent{input::key::Enter, input::kAlt};
    }
    return a;
  }
  return a;
}

// One owed wheel notch as the bar key it stands for.
input::KeyEvent nextWheelStep(Shell& shell) {
  // Needs a count other than 0, which would be taken as a step down. Each call brings the count
  // one closer to zero: -3 gives Up and leaves -2.
  const int step = shell.menu.wheelSteps < 0 ? -1 : 1;
  shell.menu.wheelSteps -= step;
  return input::KeyEvent{step < 0 ? input::key::Up : input::key::Down, 0};
}

bool inside(const WindowRecord& w, int row, int col, int topRow) {
  return col >= w.left && col <= w.right && row >= topRow && row <= w.bottom;
}

// The wheel moves the bar of the list under the pointer: a main window other than the
// current one becomes current first; elsewhere only the current list counts.
MouseAction wheelAt(Shell& shell, int row, int col, int notches) {
  MouseAction a;
  const uint8_t current = shell.settings.currentWindow();
  uint8_t under = 0;
  if (isMainWindow(current)) {
    for (uint8_t n = kPagesWindow; n <= kFilesWindow; ++n)
      if (inside(shell.window(n), row, col, kFirstWindowRow)) under = n;
  } else if (inside(shell.window(current), row, col, shell.window(current).top)) {
    under = current;
  }
  if (under == 0 || (shell.menu.singleWindowMode && under != current)) return a;
  // Notches add up, so turning back cancels steps still owed. When the window changes no step is
  // taken here: readKeyOrMouse pays them out one per call once the loop has restarted on the new
  // window.
  shell.menu.wheelSteps += notches;
  if (under != current) {
    shell.settings.setCurrentWindow(under);
    a.restart = true;
  } else {
    a.key = nextWheelStep(shell);
  }
  return a;
}

MouseAction pollMouse(Shell& shell) {
  MouseAction a;
  input::MouseStatus st = input::mouseStatus();
  shell.settings.setMousePosition(uint16_t(st.x), uint16_t(st.y));
  int wheelX = 0, wheelY = 0;
  if (const int notches = input::mouseWheel(&wheelX, &wheelY)) {
    // Mouse positions come in units of eight to a character cell.
    a = wheelAt(shell, wheelY / 8, wheelX / 8, notches);
    if (a.restart || a.key) return a;
  }
  for (uint8_t button : {input::kMouseLeft, input::kMouseRight}) {
    int x = 0, y = 0;
    if (input::mousePresses(button, &x, &y) == 0) continue;
    input::waitMs(kDoubleClickMs);
    // This call counts the presses made during the wait. Exactly one more makes a double click, so
    // three quick presses are treated as a single one.
    const bool twice = input::mousePresses(button) == 1;
    const int row = y / 8, col = x / 8;
    const uint8_t current = shell.settings.currentWindow();
    if (row <= 1) {
      if (isMainWindow(current) || current == kToolEditorWindow)
        a.key = menuKeyAt(shell.video(), row, col, shell.colour(ColourItem::MenuHotkeys),
                          shell.settings.currentMenu() == kMainMenu);
      return a;
    }
    if (!isMainWindow(current)) {
      a.key = input::KeyEvent{'E', 0};
      return a;
    }
    return windowClick(shell, row, col, button, twice);
  }
  return a;
}

// Waits for a key or a mouse action; a due job reads as Esc.
MouseAction readKeyOrMouse(Shell& shell) {
  const bool mouse = mouseOn(shell);
  if (mouse) input::mouseShow();
  MouseAction a;
  // One owed wheel step is paid per call, ahead of the keyboard, so the loop can draw the bar
  // between steps.
  if (shell.menu.wheelSteps != 0) {
    a.key = nextWheelStep(shell);
    input::mouseHide();
    return a;
  }
  if (shell.menu.heldScrollKey) {
    const uint16_t k = shell.menu.heldScrollKey;
    // The key repeats while the button is held. After the release it is cleared below; if it were
    // kept, a later press of the same button anywhere would scroll the list.
    if (mouse && (input::mouseStatus().buttons & shell.menu.heldScrollButton)) {
      input::waitMs(k == input::key::Up || k == input::key::Down ? kLineRepeatMs : kPageRepeatMs);
      a.key = input::KeyEvent{k, 0};
      input::mouseHide();
      return a;
    }
    shell.menu.heldScrollKey = 0;
  }
  for (;;) {
    // Tested before the keyboard, so a due job comes ahead of keys already typed.
    if (shell.run.jobDue && !shell.menu.singleWindowMode) {
      a.key = input::KeyEvent{input::key::Esc, 0};
      break;
    }
    if (input::keyAvailable()) {
      a.key = input::readKey();
      break;
    }
    if (mouse) {
      a = pollMouse(shell);
      if (a.restart || a.key) break;
    }
    // What a command left to read waits until its screen is out.
    if (shell.fileManager().fileListUnfinished()) {
      input::presentNow();
      shell.fileManager().finishFileList();
      // Going round again after each call lets a key typed meanwhile be taken before more of the
      // list is finished.
      continue;
    }
    input::waitEvent();
  }
  if (mouse) input::mouseHide();
  return a;
}

bool separator(uint8_t c, bool mainMenu) { return c == ' ' || c == '/' || (mainMenu && c == ','); }

}  // namespace

// Goes back to the first character of the clicked word, then handles names in angle brackets, and
// otherwise takes the first character shown in the hotkey colour.
std::optional<input::KeyEvent> menuKeyAt(const screen::Screen& v, int row, int col, uint8_t hotkeyAttr,
                                         bool mainMenu) {
  if (separator(v.charAt(row, col), mainMenu)) return std::nullopt;
  while (col > 0 && !separator(v.charAt(row, col - 1), mainMenu)) --col;
  auto hot = [&](int c) { return c < screen::kColumns && v.attrAt(row, c) == hotkeyAttr; };
  if (v.charAt(row, col) == '<' && hot(col)) {
    // If the third character is not highlighted, '<' is itself the key. Otherwise that character
    // tells the names apart: 's' in "<esc>", 'h' in "<sh-spc>", 'p' in "<spc>".
    if (!hot(col + 2)) return input::KeyEvent{'<', input::kLeftShift};
    switch (v.charAt(row, col + 2)) {
      case 's': return input::KeyEvent{input::key::Esc, 0};
      case 'h': return input::KeyEvent{input::key::Space, input::kShiftBits};
      default: return input::KeyEvent{input::key::Space, 0};
    }
  }
  for (int c = col; c < screen::kColumns; ++c) {
    uint8_t ch = v.charAt(row, c);
    if (c > col && (ch == ' ' || ch == ',')) break;
    if (!hot(c)) continue;
    if (ch == kTabArrow) return input::KeyEvent{input::key::Tab, 0};
    uint8_t shift = (ch >= 'A' && ch <= 'Z') ? input::kLeftShift : 0;
    return input::KeyEvent{ch, shift};
  }
  return std::nullopt;
}

// Row and index first move together without limits, then both are limited. The list needs at least
// one entry: with none the index would come out as 0.
std::optional<BarMove> moveBar(const WindowRecord& w, input::KeyCode key, int pageStep) {
  int row = w.cursorRow, index = w.currentIndex;
  switch (key) {
    case input::key::Down: ++row, ++index; break;
    case input::key::Up: --row, --index; break;
    case input::key::Home: row = w.top, index = 1; break;
    case input::key::End: row = w.bottom, index = w.itemCount; break;
    case input::key::PgDn: row += pageStep, index += pageStep; break;
    case input::key::PgUp: row -= pageStep, index -= pageStep; break;
    default: return std::nullopt;
  }
  const int wantRow = row, wantIndex = index;
  if (index < 1) index = 1, row = w.top;
  // Past the last entry the bar stays on the last entry's row.
  if (index > int(w.itemCount)) row -= index - int(w.itemCount), index = w.itemCount;
  // Only the row is limited here; the index keeps its new value, which is what scrolls the list.
  // Down from entry 30 on row 20, the last row, gives entry 31 still on row 20, with clamped set.
  if (row < w.top) row = w.top;
  if (row > w.bottom) row = w.bottom;
  // No row may stand below its entry's place from the top of the list.
  if (row > w.top + index - 1) row = w.top + index - 1;
  return BarMove{row, index, row != wantRow || index != wantIndex};
}

// Each pass draws the bar, settles an owed onMove if no key is waiting, and takes one input. The
// input is either used up here, which starts another pass, or returned as a command.
input::KeyEvent navigationLoop(Shell& shell) {
  if (!shell.settings.keyboardClearing()) input::discardKeys();
  for (;;) {
    WindowRecord& w = shell.window(shell.settings.currentWindow());
    highlightBar(shell, w, true);
    bool& owed = shell.menu.moveOwed[w.number - 1];
    if (owed && w.onMove) {
      // While keys are waiting the call is put off, so a held arrow key runs onMove once at the
      // end and not for each row it passes.
      if (!input::keyAvailable()) {
        owed = false;
        w.onMove();
        highlightBar(shell, w, true);
      }
    }
    if (isMainWindow(w.number)) drawWindow(shell, w, RedrawWhileNavigating);

    MouseAction a = readKeyOrMouse(shell);
    if (!a.key) continue;  // a window or entry was chosen
    input::KeyEvent k = *a.key;

    // In an empty window the bar keys are not used up here, so Up, Down, Home and the like go back
    // to the caller as commands.
    if (w.itemCount > 0) {
      const int page = w.listRows();
      const int step = shell.settings.pageScroll() ? page / 2 : page;
      if (std::optional<BarMove> m = moveBar(w, k.code, step)) {
        // Home and End can land on an entry that is not shown without any clamping:
        // whenever the first shown entry changes, the list is drawn anew.
        const int firstBefore = w.currentIndex - 1 - (w.cursorRow - w.top);
        const int firstAfter = m->index - 1 - (m->row - w.top);
        if ((m->clamped || firstAfter != firstBefore) && w.scrollRedraw) {
          // Up on the first entry is clamped but changes nothing, so there is nothing to redraw
          // and no move is owed.
          if (m->index != w.currentIndex) {
            w.currentIndex = uint16_t(m->index);
            w.cursorRow = uint8_t(m->row);
            owed = true;
            drawWindow(shell, w, RedrawContents);
          }
        } else {
          highlightBar(shell, w, false);
          if (m->index != w.currentIndex) owed = true;
          w.currentIndex = uint16_t(m->index);
          w.cursorRow = uint8_t(m->row);
        }
        continue;
      }
    }
    // Single-window mode moves the bar but returns every other key as it is; a move
    // stays owed.
    if (shell.menu.singleWindowMode) return k;
    // An owed move is settled before the key is returned or the window switched, so whatever comes
    // next finds the work of onMove done.
    if (owed && w.onMove) {
      owed = false;
      w.onMove();
    }
    if (w.number == kFilesWindow) {
      highlightBar(shell, w, true);
      takeCurrentFileName(shell);
    }
    if (isMainWindow(w.number) && (k.code == input::key::Left || k.code == input::key::Right)) {
      uint8_t n = w.number;
      n = k.code == input::key::Left ? (n == kPagesWindow ? kFilesWindow : n - 1)
                                     : (n == kFilesWindow ? kPagesWindow : n + 1);
      shell.settings.setCurrentWindow(n);
      continue;
    }
    return k;
  }
}

}  // namespace core
