// The one box for messages, confirmations, single-key questions and one-line inputs;
// the busy indicator; saving and restoring the screen under pop-ups.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/kit/line_editor.h"
#include "platform/screen/screen.h"
#include "shell/core/shell.h"

namespace core {

enum MessageBoxFlags : uint8_t {
  MbContinue = 0x00,
  MbEsc = 0x01,
  MbAnyKey = 0x04,
  MbNoEnter = 0x08,
  MbInput = 0x10,
  MbValidateName = 0x20,
  MbReplace = 0x40,  // the first character typed replaces the pre-filled input
  MbRetry = 0x80,
  MbConfirm = MbEsc,
  MbQuestion = MbEsc | MbAnyKey | MbNoEnter,
  MbNameInput = MbInput | MbValidateName | MbEsc,
};

// Box geometry for 25 rows (Layout::boxRow moves the rows).
namespace box {
constexpr screen::Rect kFrame{6, 19, 16, 59};
constexpr int kTextRow = 8;
constexpr int kTextCol = 24;
constexpr int kTextLines = 4;
constexpr int kTextWidth = 31;
constexpr int kInputRow = 12;
constexpr int kInputCol = 24;
constexpr int kInputVisible = 30;
constexpr int kButtonRow = 14;
constexpr int kEnterCol = 23;
constexpr int kEscCol = 41;
constexpr int kLetterRow = 10;
constexpr int kLetterCol = 24;
}  // namespace box

// Shows the box and waits for the answer; returns lastAnswer (Esc 0x1B, Enter 0x0D,
// letters upper-cased).
uint16_t messageBox(Shell& shell, uint8_t flags, std::string_view text);
// An input box: edits `buffer` (cut to `length`) and leaves it without trailing spaces.
uint16_t messageBoxInput(Shell& shell, uint8_t flags, std::string_view text, std::string& buffer,
                         size_t length, kit::InputFilter filter = kit::InputFilter::Any);
// An input box that shows "*" for each character typed: a password is never on screen.
uint16_t messageBoxPassword(Shell& shell, uint8_t flags, std::string_view text, std::string& buffer, size_t length);
// The Esc label reads "Skip    " or "Turn OFF" instead of "Cancel  ".
uint16_t messageBoxSkip(Shell& shell, uint8_t flags, std::string_view text);
uint16_t messageBoxTurnOff(Shell& shell, uint8_t flags, std::string_view text);

// The message text as the box lays it out: lines of 31 columns, at most four.
std::vector<std::string> wrapMessage(std::string_view text);
bool isValidNameChar(uint8_t c);
bool isValidName(std::string_view text);

void showBusy(Shell& shell);
void hideBusy(Shell& shell);

struct PopupArea {
  screen::Rect rect;
  dos::Block block;
};
// Copies the rectangle into a DOS memory block (refusal is the fatal memory error).
PopupArea savePopupArea(Shell& shell, screen::Rect rect);
void restorePopupArea(Shell& shell, PopupArea& area);

// The popup border style of the settings as a frame style.
screen::Border popupBorder(uint8_t style);

}  // namespace core
