// The pop-up selection list: a framed column of items with a bar, chosen by key or click.
#include "platform/kit/popup_list.h"

#include <algorithm>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/timer.h"
#include "platform/screen/display.h"
#include "platform/text/letter_case.h"

namespace kit {
namespace {

// Draws a framed list over the screen, lets the user choose an item and puts the covered cells
// back. popupList has placeBox fit the box to the screen, saves what lies under it and hands the
// items to a ListBox, which draws them and maps keys and pixels to indexes. The loop takes waiting
// keys first, then clicks, and sleeps in waitEvent when there are neither. The colours are shared
// by all lists and read at each draw, so they are to be set beforehand.
PopupListColours g_colours;

namespace key = input::key;

// Looks for ASCII capitals only: 5 for "only If tool not nested", -1 when there is none, which
// leaves the item to the bar and the mouse.
int hotkeyIndex(const std::string& item) {
  for (size_t i = 0; i < item.size(); ++i)
    if (item[i] >= 'A' && item[i] <= 'Z') return static_cast<int>(i);
  return -1;
}

// Refers to the caller's items without copying them, so they must outlive it. bar stays within 0
// and count() - 1.
struct ListBox {
  const std::vector<std::string>& items;
  screen::Rect box;
  int bar = 0;

  int count() const { return static_cast<int>(items.size()); }

  void drawItem(int i) {
    screen::Screen& v = screen::video();
    int row = box.top + 1 + i;
    int inner = box.width() - 2;
    std::string text = " " + items[static_cast<size_t>(i)];
    // Pads or cuts to the inner width, so the bar spans the row and a redraw covers all of its old
    // colour.
    text.resize(static_cast<size_t>(inner), ' ');
    bool current = i == bar;
    v.write(row, box.left + 1, text, current ? g_colours.bar : g_colours.normal);
    int hot = hotkeyIndex(items[static_cast<size_t>(i)]);
    // Skips a hotkey that was cut off with the text. The 2 stands for the frame and the leading
    // blank: with left at 10, the "F" of "for Final file only" is in column 10 + 2 + 4 = 16.
    if (!current && hot >= 0 && hot + 1 < inner)
      v.putCell(row, box.left + 2 + hot, {static_cast<uint8_t>(text[static_cast<size_t>(hot + 1)]), g_colours.hotkey});
  }

  void draw(const std::string& title, screen::Border border) {
    screen::Screen& v = screen::video();
    v.frame(box, border, g_colours.normal);
    if (!title.empty()) {
      std::string t = " " + title + " ";
      int width = box.width() - 2;
      if (static_cast<int>(t.size()) > width) t.resize(static_cast<size_t>(width));
      // Centres the title between the corners: 22 characters in an inner width of 39 start (39 -
      // 22) / 2 = 8 columns in.
      v.write(box.top, box.left + 1 + (width - static_cast<int>(t.size())) / 2, t, g_colours.normal);
    }
    for (int i = 0; i < count(); ++i) drawItem(i);
  }

  void moveBar(int to) {
    to = std::clamp(to, 0, count() - 1);
    if (to == bar) return;
    int old = bar;
    // Must change before the redraws, since drawItem picks the colours by comparing with bar.
    bar = to;
    drawItem(old);
    drawItem(bar);
  }

  std::optional<int> byHotkey(input::KeyCode code) const {
    // The cast below would cut a larger code down to its low byte, which could match a letter by
    // chance.
    if (code >= 0x100) return std::nullopt;
    char c = text::upper(static_cast<char>(code));
    // When items share a hotkey, the first one wins.
    for (int i = 0; i < count(); ++i) {
      int hot = hotkeyIndex(items[static_cast<size_t>(i)]);
      if (hot >= 0 && items[static_cast<size_t>(i)][static_cast<size_t>(hot)] == c) return i;
    }
    return std::nullopt;
  }

  // The item a pixel position falls on, if any.
  std::optional<int> atPixel(int x, int y) const {
    // Character cells are taken as 8 by 8 pixels: y = 64 is row 8, which is item 2 in a box whose
    // top is 5.
    int row = y / 8, col = x / 8;
    if (col <= box.left || col >= box.right) return std::nullopt;
    int i = row - box.top - 1;
    if (i < 0 || i >= count()) return std::nullopt;
    return i;
  }
};

// Where the box goes: as asked, moved in so that it stays on the screen.
screen::Rect placeBox(int top, int left, const std::vector<std::string>& items, const std::string& title) {
  // The 2 is the blank on either side of the text; the frame's two columns are added below.
  size_t widest = title.size() + 2;
  for (const std::string& s : items) widest = std::max(widest, s.size() + 2);
  int width = std::min(static_cast<int>(widest) + 2, screen::kColumns);
  int rows = screen::video().rows();
  int height = std::min(static_cast<int>(items.size()) + 2, rows);
  // On 25 rows a box of three items is 5 high, so a top of 23 becomes 20.
  top = std::clamp(top, 0, rows - height);
  left = std::clamp(left, 0, screen::kColumns - width);
  return {top, left, top + height - 1, left + width - 1};
}

}  // namespace

void setPopupListColours(PopupListColours c) { g_colours = c; }

std::optional<int> popupList(int top, int left, const std::vector<std::string>& items,
                             screen::Border border, int start) {
  return popupList(top, left, items, PopupListOptions{"", border, start});
}

std::optional<int> popupList(int top, int left, const std::vector<std::string>& items,
                             const PopupListOptions& opt) {
  // With no items the clamp of the start item below would have an upper limit of -1, below its
  // lower one.
  if (items.empty()) return std::nullopt;
  screen::Screen& v = screen::video();
  screen::Rect rect = placeBox(top, left, items, opt.title);
  // Items that do not fit on the screen are left out rather than drawn over the frame.
  std::vector<std::string> shown(items.begin(), items.begin() + (rect.height() - 2));
  screen::SavedBlock saved = v.save(rect);
  screen::CursorShape shape = v.cursorShape();
  v.setCursorShape(screen::CursorShape::Hidden);
  ListBox list{shown, rect, std::clamp(opt.start, 0, static_cast<int>(shown.size()) - 1)};
  list.draw(opt.title, opt.border);
  input::mousePresses(input::kMouseLeft);  // clicks from before the list do not choose
  std::optional<int> result;
  for (;;) {
    // Each key handled goes back to the top, so queued keys are used up before a click or a wait.
    if (input::keyAvailable()) {
      input::KeyCode code = input::readKey().code;
      if (code == key::Esc) break;
      if (code == key::Enter) {
        result = list.bar;
        break;
      }
      if (std::optional<int> hot = list.byHotkey(code)) {
        result = hot;
        break;
      }
      switch (code) {
        case key::Up: list.moveBar(list.bar - 1); break;
        case key::Down: list.moveBar(list.bar + 1); break;
        case key::Home:
        case key::PgUp: list.moveBar(0); break;
        case key::End:
        case key::PgDn: list.moveBar(list.count() - 1); break;
        default: break;
      }
      continue;
    }
    int x = 0, y = 0;
    if (input::mousePresses(input::kMouseLeft, &x, &y) > 0) {
      if (std::optional<int> hit = list.atPixel(x, y)) {
        result = hit;
        break;
      }
      continue;
    }
    // Presents the box before sleeping. The result is not needed, since the loop looks for keys
    // and clicks again.
    input::waitEvent();
  }
  // Every way out of the loop breaks to here, so a cancelled list is cleared away too.
  v.restore(saved);
  v.setCursorShape(shape);
  return result;
}

}  // namespace kit
