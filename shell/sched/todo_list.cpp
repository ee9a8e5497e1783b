// The to-do list pop-up: up to 200 prioritised items, added, edited, re-prioritised, deleted.
#include "shell/sched/todo_list.h"

#include <string>

#include "platform/input/keys.h"
#include "platform/text/letter_case.h"
#include "shell/core/layout.h"
#include "shell/core/main_screen.h"
#include "shell/core/message_box.h"
#include "shell/core/navigation.h"
#include "shell/core/popup_list.h"
#include "shell/sched/todo_file.h"

namespace sched {
namespace {

namespace key = input::key;
using settings::ColourItem;

// Shows the to-do file in a pop-up and carries out one-key commands on it. run() saves the screen
// area, draws the frame, reads and sorts the file, hands drawItems() to the pop-up as its renderer
// and enters keyLoop(). Each round there brings the window record in line with the list, redraws,
// waits in navigationLoop() and applies the returned key to list_. The window record w_ holds the
// cursor that the commands act on. The file is written once, after the loop, and only if changed_
// was set.
constexpr std::string_view kFull = "You have reached the maximum of 200 items. No more can be added.";
constexpr std::string_view kTextPrompt = "Enter the text for this to-do-list item:";
constexpr std::string_view kOverflow =
    "KZ_TODO.DAT holds more than 200 items: only the first 200 are shown, the rest are kept as they are.";

// Positions for 25 rows; Layout::popupRow moves the rows in the taller modes.
constexpr core::ScreenText kTexts[] = {
    {4, 8, "Priority"},
    {4, 27, "There are     'To Do List' Items..."},
    {21, 9, "Commands:  a=add   e=edit   d=delete   1-9=Priority   x=exit"},
};
constexpr screen::Rect kBox{3, 5, 22, 74};
constexpr screen::Rect kRule{5, 8, 5, 70};
constexpr int kRuleGapCol = 16;
constexpr screen::Rect kPriorityArea{6, 9, 20, 13};
constexpr screen::Rect kTextArea{6, 17, 20, 70};
constexpr int kPriorityCol = 10;
constexpr int kCountRow = 4;
// The count takes columns 37 to 39, inside the five blanks that the heading leaves after "There
// are".
constexpr int kCountCol = 37;
constexpr size_t kCountWidth = 3;
constexpr uint8_t kRuleChar = 0xC4;

class TodoScreen {
 public:
  explicit TodoScreen(core::Shell& shell) : shell_(shell), popup_(shell, core::kTodoListWindow) {}

  void run() {
    popup_.saveArea(moved(kBox));
    drawFrame();
    list_ = readTodoFile(shell_);
    if (!list_.overflow.empty()) core::messageBox(shell_, core::MbContinue, kOverflow);
    // Sorting alone does not set changed_, so a file that is only looked at keeps its own order on
    // disk.
    sortTodo(list_.items);
    popup_.takeOver([this] { drawItems(); });
    // The index counts from 1 and belongs to the row the cursor is on; drawItems() works out the
    // top item from the pair, so they must be set together.
    w_.currentIndex = 1;
    w_.cursorRow = uint8_t(w_.top);
    keyLoop();
    if (changed_) writeTodoFile(shell_, list_);
  }

 private:
  screen::Screen& v() { return shell_.video(); }
  int row(int row25) const { return shell_.layout.popupRow(row25); }
  // Only rows move, columns stay: with 50 rows, row 4 becomes 10 and row 21 becomes 27.
  screen::Rect moved(screen::Rect r) const { return {row(r.top), r.left, row(r.bottom), r.right}; }
  uint8_t popupAttr() const { return shell_.colour(ColourItem::Popups); }
  uint8_t entryAttr() const { return shell_.colour(ColourItem::Entries); }
  // Needs a list that is not empty and an index from 1 to its size. drawList() corrects the index
  // and keyLoop() checks for an empty list before calling.
  TodoItem& current() { return list_.items[w_.currentIndex - 1u]; }

  void drawFrame() {
    const uint8_t attr = popupAttr();
    v().fill(moved(kBox), uint8_t(' '), attr);
    v().frame(moved(kBox), core::popupBorder(shell_.settings.popupBorderStyle()), attr);
    v().fill(moved(kRule), kRuleChar, attr);
    v().fill(moved({kRule.top, kRuleGapCol, kRule.top, kRuleGapCol}), uint8_t(' '), attr);
    v().fill(moved(kPriorityArea), uint8_t(' '), entryAttr());
    v().fill(moved(kTextArea), uint8_t(' '), entryAttr());
    for (const core::ScreenText& t : kTexts) v().write(row(t.row), t.col, t.text, attr);
  }

  // The window's own renderer: the priority column beside the texts, on every scroll.
  void drawItems() {
    v().fill(moved(kPriorityArea), uint8_t(' '), entryAttr());
    // The item on the top row: with item 20 under the cursor and the cursor four rows below the
    // top, 20 - 1 - 4 = 15, the sixteenth item.
    const int first = int(w_.currentIndex) - 1 - (int(w_.cursorRow) - w_.top);
    if (first < 0) return;
    for (int r = 0; r < w_.listRows() && first + r < int(list_.items.size()); ++r) {
      const TodoItem& item = list_.items[size_t(first + r)];
      const char p = item.priority() ? char(item.priority()) : ' ';
      v().write(w_.top + r, kPriorityCol, std::string(1, p), entryAttr());
      std::string text(item.text());
      // Padding to the full width wipes what a longer text left in the row.
      text.resize(w_.width, ' ');
      v().write(w_.top + r, w_.left, text, entryAttr());
    }
  }

  void drawList() {
    // Deleting the last item leaves the index one too high: 3 with two items left. The cursor then
    // returns to the first item. With an empty list the index stays, and the commands that use it
    // are barred.
    if (w_.currentIndex > list_.items.size() && !list_.items.empty()) {
      w_.currentIndex = 1;
      w_.cursorRow = uint8_t(w_.top);
    }
    w_.itemCount = uint16_t(list_.items.size());
    std::string count = std::to_string(list_.items.size());
    // The subtraction is unsigned and would wrap with more than three digits; the limit of 200
    // items prevents that.
    count.insert(0, kCountWidth - count.size(), ' ');
    v().write(row(kCountRow), kCountCol, count, popupAttr());
    core::drawWindow(shell_, w_, core::RedrawContents);
  }

  void add() {
    // Checked before changed_ is set, so a refused add does not cause a write.
    if (list_.items.size() >= kTodoLimit) {
      core::messageBox(shell_, core::MbContinue, kFull);
      return;
    }
    // Set before the prompt: leaving it with Esc still has the file written on exit.
    changed_ = true;
    std::string text;
    if (core::messageBoxInput(shell_, core::MbInput | core::MbEsc, kTextPrompt, text, kTodoTextLength) == key::Esc)
      return;
    TodoItem item;
    item.setPriority('1');
    item.setText(text);
    list_.items.push_back(std::move(item));
    sortTodo(list_.items);
  }

  void edit() {
    changed_ = true;
    // The prompt works on a copy, so Esc leaves the item as it was.
    std::string text(current().text());
    if (core::messageBoxInput(shell_, core::MbInput | core::MbEsc, kTextPrompt, text, kTodoTextLength) == key::Esc)
      return;
    current().setText(text);
  }

  void keyLoop() {
    for (;;) {
      drawList();
      const input::KeyEvent k = core::navigationLoop(shell_);
      if (k.code == key::Esc) return;
      // The cast below keeps only the low byte, so a code such as 0x144 would otherwise pass for
      // 'D' and delete an item.
      if (k.code > 0xFF) continue;
      const char c = text::upper(char(k.code));
      const bool any = !list_.items.empty();
      if (c == 'X') return;
      if (c == 'A') {
        add();
      } else if (c == 'E' && any) {
        edit();
      } else if (c == 'D' && any) {
        list_.items.erase(list_.items.begin() + (w_.currentIndex - 1));
        changed_ = true;
      } else if (c >= '1' && c <= '9' && any) {
        current().setPriority(c);
        // The index stays while the items move, so another item may come under the cursor: giving
        // the first of 1, 2, 3 a 9 puts the old 2 there.
        sortTodo(list_.items);
        changed_ = true;
      }
    }
  }

  core::Shell& shell_;
  core::PopupList popup_;
  // Initialised from popup_, so it must be declared after it.
  core::WindowRecord& w_ = popup_.window();
  TodoList list_;
  bool changed_ = false;
};

}  // namespace

void todoListScreen(core::Shell& shell) {
  // run() has no closing step of its own; the main screen comes back when popup_ is destroyed with
  // this object, after any write.
  TodoScreen screen(shell);
  screen.run();
}

}  // namespace sched
