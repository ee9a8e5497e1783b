// The screen kit's one-line editor: a scrolling field, insert/overwrite by the Insert state.
#pragma once

#include <cstdint>
#include <string>

#include "platform/input/keys.h"

namespace kit {

enum class InputFilter { Any = 0, Digits = 3 };

struct LineEditOptions {
  int row = 0;
  int col = 0;
  int visibleWidth = 30;  // columns shown; longer text scrolls
  int maxLength = 30;     // characters the text may hold
  uint8_t attr = 0x70;
  InputFilter filter = InputFilter::Any;
  bool endOnUpDown = false;  // also end on Up/Down (the command line needs it)
  bool masked = false;       // show "*" for each character (passwords)
  bool firstKeyReplaces = false;  // a character typed before any other key replaces the text
};

// Edits `text` in place; returns the key that ended the edit (Enter or Esc, or Up/Down
// with endOnUpDown).
input::KeyCode editLine(std::string& text, const LineEditOptions& opt);

}  // namespace kit
