// The pop-up list's hold on the main screen's window state.
#include "shell/core/popup_list.h"

#include <utility>

namespace core {

// Borrows one window record and two shell settings for a pop-up's lifetime. Construction only
// remembers the current window and single-window flag, takeOver changes them, and the destructor
// restores both along with the cells kept by saveArea.
PopupList::PopupList(Shell& shell, uint8_t window)
    : shell_(shell),
      windowIndex_(window),
      w_(shell.window(window)),
      previousWindow_(shell.settings.currentWindow()),
      previousSingle_(shell.menu.singleWindowMode) {}

PopupList::~PopupList() {
  w_.drawContents = nullptr;
  w_.itemCount = 0;
  // The record outlives this object, so it is left empty with its cursor back on the top row.
  w_.currentIndex = 1;
  w_.cursorRow = uint8_t(w_.top);
  shell_.settings.setCurrentWindow(previousWindow_);
  shell_.menu.singleWindowMode = previousSingle_;
  restorePopupArea(shell_, area_);
}

void PopupList::saveArea(screen::Rect box) { area_ = savePopupArea(shell_, box); }

void PopupList::takeOver(std::function<void()> drawContents) {
  shell_.menu.singleWindowMode = true;
  shell_.settings.setCurrentWindow(windowIndex_);
  w_.drawContents = std::move(drawContents);
}

}  // namespace core
