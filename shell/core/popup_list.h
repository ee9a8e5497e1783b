// A list window shown as a pop-up over the main screen (the to-do list, the job list).
#pragma once

#include <cstdint>
#include <functional>

#include "shell/core/message_box.h"
#include "shell/core/shell.h"
#include "shell/core/window_record.h"

namespace core {

class PopupList {
 public:
  PopupList(Shell& shell, uint8_t window);
  // The window's hooks point into the list's owner and the main screen gets its state
  // back, on every way out, the fatal one included.
  ~PopupList();
  PopupList(const PopupList&) = delete;
  PopupList& operator=(const PopupList&) = delete;

  // Keeps the cells under `box` for the way out.
  void saveArea(screen::Rect box);
  // Single-window mode keeps the navigation loop to this list and lets no job fire.
  void takeOver(std::function<void()> drawContents);
  WindowRecord& window() { return w_; }

 private:
  Shell& shell_;
  const uint8_t windowIndex_;
  WindowRecord& w_;
  const uint8_t previousWindow_;
  const bool previousSingle_;
  PopupArea area_{};
};

}  // namespace core
