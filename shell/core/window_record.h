// The record of every list window: its list area, highlight bar, item count and hooks.
//
// The shell draws, scrolls and moves the bar; the owner of a window's contents plugs in
// through the hooks below and keeps `itemCount` up to date. The record is the one home
// of the bar position (`currentIndex`, `cursorRow`) and is saved in the settings for the
// four main windows, so owners read it from here rather than keeping their own copy.
//
// Windows and their owners:
//   1 Pages, 2 Tools on Page  — shell/tools (page list and the current page's references)
//   3 Directory Tree, 4 Files — shell/files
//   5 tool list, 6 tool editor lines, 7 job list, 8 to-do list — their screens
//
// Hooks:
//   lineText(index)  the `width`-character text of entry `index` (1-based); a text that
//                    begins with ">" is drawn in the Tagged Files colour. Used by the
//                    generic renderer; a window without it draws nothing.
//   drawContents()   replaces the generic renderer when the owner draws its list itself.
//   onMove()         the bar landed on another entry. Called by the navigation loop once
//                    typing stops (a held Down moves the bar without calling it each time).
//   onCommand(c, shift)  a menu command or key that acts on this window's contents (see
//                    WindowCommand); shift is the BIOS shift state of the key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace core {

enum class WindowCommand : uint8_t {
  Enter,        // Enter: Tree opens/closes the directory; Files runs the file
  Expand,       // "+": expand the whole subtree (Directory Tree)
  Tag,          // space: tag or untag the current file; with Shift all files (Files)
  InvertTags,   // ","
  TagOnType,    // "."
  ClearMask,    // "<": the mask becomes "*.*"
  MaskOnType,   // ">": the mask becomes "*." and the current file's extension
  Mask,         // "m" in the More File menu: ask for the mask
  ToggleTime,   // "g": date and time, or size and attributes
  OrderName, OrderType, OrderSmallest, OrderBiggest, OrderEarliest, OrderLatest,
  Reread,       // re-read the list (the Files window after a refresh request)
};

constexpr uint16_t kUnlimited = 65534;

struct WindowRecord {
  // The list area, inclusive.
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  uint8_t number = 0;
  uint8_t width = 0;
  uint8_t cursorRow = 0;
  uint16_t itemCount = 0;
  uint16_t capacity = 0;
  uint16_t currentIndex = 1;
  // True: when the bar would leave the list area the list scrolls; false: the bar is
  // only clamped (the list never exceeds the window).
  bool scrollRedraw = false;

  std::function<std::string(uint16_t index)> lineText;
  std::function<void()> drawContents;
  std::function<void()> onMove;
  std::function<void(WindowCommand command, uint8_t shift)> onCommand;

  int listRows() const { return bottom - top + 1; }
};

// Window numbers.
enum WindowNumber : uint8_t {
  kPagesWindow = 1,
  kToolsOnPageWindow = 2,
  kDirectoryTreeWindow = 3,
  kFilesWindow = 4,
  kToolListWindow = 5,
  kToolEditorWindow = 6,
  kJobListWindow = 7,
  kTodoListWindow = 8,
};

// The eight windows with their 25-row geometry (hooks empty).
WindowRecord initialWindow(uint8_t number);

}  // namespace core
