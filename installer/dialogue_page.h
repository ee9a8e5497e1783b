// The installer's screen: blue dialogue pages written line by line, scrolling at the bottom.
#pragma once

#include <cstdint>
#include <string_view>

namespace installer {

inline constexpr uint8_t kDialogueAttr = 0x1F;

class DialoguePage {
 public:
  // Clears the screen and shows the page heading; the text below starts on row 6.
  void newPage();
  // Writes text on the current row.
  void say(std::string_view text, int col = 2);
  // Moves the current row down; output that reaches row 24 scrolls the screen up.
  void lower(int rows = 1);
  void moveTo(int row) { row_ = row; }
  int row() const { return row_; }
  // Puts the cursor on the current row and shows it.
  void showCursor();

 private:
  int row_ = 6;
};

// Waits for one key; letters come back upper-cased, extended keys as 0.
char readUpperKey();
// Waits until one of `wanted` (upper case) is pressed and returns it.
char readOneOf(std::string_view wanted);

}  // namespace installer
