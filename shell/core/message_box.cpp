// The message box, its answers and mouse targets, name checks, busy line, pop-up saves.
#include "shell/core/message_box.h"

#include <algorithm>
#include <cstring>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/input/timer.h"
#include "platform/text/trim.h"
#include "shell/core/record_file.h"

namespace core {
using settings::ColourItem;
namespace {

// Puts a box over the screen, waits for an answer its flags allow and restores what was below. The
// messageBox functions set the label, the masking or the buffer and end in run(), which hides the
// busy line, saves the area, draws, loops in answer() and then undoes the first two in reverse
// order. Labels, masking and the last answer pass through shell.box. Apart from that,
// savePopupArea and restorePopupArea keep a screen area in an allocated block for longer-lived
// pop-ups.
constexpr std::string_view kEnterLabel = "<ENTER>=Continue";
constexpr std::string_view kEscLabel = "<ESCAPE>=";
constexpr std::string_view kRetryLabel = "<ENTER>=Retry    <ESCAPE>=Cancel";
constexpr std::string_view kInvalidName =
    "Invalid character entered! See manual section entitled 'Valid Names for Files, Tools, etc.'";
constexpr std::string_view kBusy = "VORTALIX is busy working...";
constexpr int kBusyRow = 2;
constexpr int kBusyCol = 26;
constexpr int kEnterTargetWidth = 7;  // "<ENTER>"
constexpr int kEscTargetWidth = 8;
constexpr int kLetters = 26;
constexpr int kMouseReleaseMs = 266;
constexpr std::string_view kNameSymbols = "_!-&$#^@~%(){}*?\\.:'`";

bool mouseOn(const Shell& shell) { return shell.settings.mouse() && input::mousePresent(); }

// A click on one of the box's targets, as the key it stands for.
std::optional<input::KeyEvent> clickTarget(Shell& shell, int x, int y) {
  // Mouse positions count eight units to a text cell in both directions.
  int row = y / 8, col = x / 8;
  if (row == shell.layout.boxRow(box::kButtonRow)) {
    if (col >= box::kEnterCol && col < box::kEnterCol + kEnterTargetWidth) return input::KeyEvent{input::key::Enter, 0};
    if (col >= box::kEscCol && col < box::kEscCol + kEscTargetWidth) return input::KeyEvent{input::key::Esc, 0};
  }
  // The letters stand side by side from kLetterCol, so the third cell gives 'A' + 2 = 'C'.
  if (shell.box.letterPick && row == shell.layout.boxRow(box::kLetterRow) && col >= box::kLetterCol &&
      col < box::kLetterCol + kLetters)
    return input::KeyEvent{uint16_t('A' + col - box::kLetterCol), 0};
  return std::nullopt;
}

input::KeyEvent waitKeyOrClick(Shell& shell) {
  bool mouse = mouseOn(shell);
  // Reads and drops earlier presses, so a click made before this wait doesn't answer the box.
  if (mouse) (void)input::mousePresses(input::kMouseLeft);
  for (;;) {
    if (input::keyAvailable()) return input::readKey();
    if (mouse) {
      int x = 0, y = 0;
      if (input::mousePresses(input::kMouseLeft, &x, &y) > 0) {
        if (std::optional<input::KeyEvent> k = clickTarget(shell, x, y)) {
          input::waitMs(kMouseReleaseMs);
          return *k;
        }
      }
    }
    // A click beside the targets has been used up by now and is dropped; the wait goes on.
    input::waitEvent();
  }
}

void drawBox(Shell& shell, uint8_t flags, std::string_view text) {
  screen::Screen& v = shell.video();
  const uint8_t attr = shell.colour(ColourItem::Popups);
  // The row offset of the whole box; the frame needs it added, while rows inside the box get it
  // through boxRow.
  const int shift = shell.layout.boxRow(0);
  screen::Rect frame = box::kFrame;
  frame.top += shift;
  frame.bottom += shift;
  v.fill(frame, uint8_t(' '), attr);
  v.frame(frame, popupBorder(shell.settings.popupBorderStyle()), attr);
  std::vector<std::string> lines = wrapMessage(text);
  for (size_t i = 0; i < lines.size(); ++i) v.write(shell.layout.boxRow(box::kTextRow) + int(i), box::kTextCol, lines[i], attr);
  const int buttons = shell.layout.boxRow(box::kButtonRow);
  // Affects the labels only: whether Esc ends the box still rests on MbEsc in answer().
  if (flags & MbRetry) {
    v.write(buttons, box::kEnterCol, kRetryLabel, attr);
    return;
  }
  if (!(flags & MbNoEnter)) v.write(buttons, box::kEnterCol, kEnterLabel, attr);
  if (flags & MbEsc) v.write(buttons, box::kEscCol, std::string(kEscLabel) + shell.box.escLabel, attr);
}

// The answer loop; the key that ended the box.
uint16_t answer(Shell& shell, uint8_t flags, std::string* buffer, size_t length, kit::InputFilter filter) {
  // Asks until the flags accept the key. Esc needs MbEsc, Enter is refused under MbNoEnter, and
  // other keys need MbAnyKey, which still leaves out Ctrl-Break.
  for (;;) {
    input::KeyEvent k;
    if (flags & MbInput) {
      kit::LineEditOptions opt;
      opt.row = shell.layout.boxRow(box::kInputRow);
      opt.col = box::kInputCol;
      opt.visibleWidth = std::min<int>(box::kInputVisible, int(length));
      opt.maxLength = int(length);
      opt.attr = shell.colour(ColourItem::InputFields);
      opt.filter = filter;
      opt.masked = shell.box.maskInput;
      opt.firstKeyReplaces = (flags & MbReplace) != 0;
      k.code = kit::editLine(*buffer, opt);
      *buffer = text::trimRight(*buffer);
      shell.box.lastInputLength = buffer->size();
      // Esc gives the input up, so the name is not checked then.
      if ((flags & MbValidateName) && k.code != input::key::Esc && !isValidName(*buffer)) {
        bool inner = shell.box.innerBox;
        // Keeps the inner run() from saving and restoring the area. The message is drawn over this
        // box, and the outer run() brings back the screen from its own copy.
        shell.box.innerBox = true;
        messageBox(shell, MbContinue, kInvalidName);
        shell.box.innerBox = inner;
        // A bad name counts as Esc, so with MbEsc the caller sees a cancelled box and not the name
        // as accepted.
        k.code = input::key::Esc;
      }
    } else {
      // Keys typed ahead must not answer a question the user hasn't seen.
      input::discardKeys();
      k = waitKeyOrClick(shell);
      shell.box.lastAnswerShift = uint8_t(k.shift & input::kShiftBits);
    }
    // Stored in upper case, and this is what run() returns, not the code from answer(): "y" comes
    // back as 'Y'.
    shell.box.lastAnswer = input::upperKey(k.code);
    if (k.code == input::key::Esc) {
      if (flags & MbEsc) return k.code;
    } else if (k.code == input::key::Enter) {
      if (!(flags & MbNoEnter)) return k.code;
    } else if ((flags & MbAnyKey) && k.code != input::key::CtrlBreak) {
      return k.code;
    }
  }
}

uint16_t run(Shell& shell, uint8_t flags, std::string_view text, std::string* buffer, size_t length,
             kit::InputFilter filter) {
  // hideBusy clears busyShown, so the old state is kept here to bring the line back after the box.
  bool busy = shell.box.busyShown;
  if (busy) hideBusy(shell);
  shell.box.lastAnswerShift = 0;
  const int shift = shell.layout.boxRow(0);
  screen::Rect frame{box::kFrame.top + shift, box::kFrame.left, box::kFrame.bottom + shift, box::kFrame.right};
  screen::SavedBlock saved;
  const bool save = !shell.box.innerBox;
  if (save) saved = shell.video().save(frame);
  // Text already in the buffer is cut to the field's length before editing starts.
  if (buffer && buffer->size() > length) buffer->resize(length);
  drawBox(shell, flags, text);
  answer(shell, flags, buffer, length, filter);
  if (save) shell.video().restore(saved);
  if (busy) showBusy(shell);
  return shell.box.lastAnswer;
}

}  // namespace

// Breaks the text at blanks into lines padded to kTextWidth. Text left over after kTextLines lines
// is dropped, and an empty text gives no lines.
std::vector<std::string> wrapMessage(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty() && int(lines.size()) < box::kTextLines) {
    size_t take = text.size();
    if (text.size() >= size_t(box::kTextWidth)) {
      size_t space = text.substr(0, box::kTextWidth).rfind(' ');
      // The blank stays at the end of its line, so the next line starts with the next word. A
      // stretch without a blank is cut at the full width.
      take = space == std::string_view::npos ? size_t(box::kTextWidth) : space + 1;
    }
    std::string line(text.substr(0, take));
    line.resize(box::kTextWidth, ' ');
    lines.push_back(line);
    text.remove_prefix(take);
  }
  return lines;
}

bool isValidNameChar(uint8_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return c != 0 && kNameSymbols.find(char(c)) != std::string_view::npos;
}

// Blanks at the end are ignored, but one inside the name fails. An empty name passes, so callers
// that need a name must test for that themselves.
bool isValidName(std::string_view text) {
  const std::string name = text::trimRight(text);
  return std::all_of(name.begin(), name.end(), [](char c) { return isValidNameChar(uint8_t(c)); });
}

uint16_t messageBox(Shell& shell, uint8_t flags, std::string_view text) {
  // MbInput is cleared because there is no buffer here and answer() would use the null pointer.
  return run(shell, uint8_t(flags & ~MbInput), text, nullptr, 0, kit::InputFilter::Any);
}

uint16_t messageBoxInput(Shell& shell, uint8_t flags, std::string_view text, std::string& buffer,
                         size_t length, kit::InputFilter filter) {
  return run(shell, uint8_t(flags | MbInput), text, &buffer, length, filter);
}

uint16_t messageBoxPassword(Shell& shell, uint8_t flags, std::string_view text, std::string& buffer, size_t length) {
  // Switches masking off again on every way out, an exception included, so the next input box
  // shows its text.
  struct Masked {
    bool& on;
    explicit Masked(bool& flag) : on(flag) { on = true; }
    ~Masked() { on = false; }
  } masked(shell.box.maskInput);
  return run(shell, uint8_t(flags | MbInput), text, &buffer, length, kit::InputFilter::Any);
}

uint16_t messageBoxSkip(Shell& shell, uint8_t flags, std::string_view text) {
  // Shown only when the flags have MbEsc and not MbRetry. The label is padded to eight characters
  // like "Cancel  ", which must be put back for the boxes that follow.
  shell.box.escLabel = "Skip    ";
  uint16_t k = messageBox(shell, flags, text);
  shell.box.escLabel = "Cancel  ";
  return k;
}

uint16_t messageBoxTurnOff(Shell& shell, uint8_t flags, std::string_view text) {
  shell.box.escLabel = "Turn OFF";
  uint16_t k = messageBox(shell, flags, text);
  shell.box.escLabel = "Cancel  ";
  return k;
}

void showBusy(Shell& shell) {
  shell.video().write(kBusyRow, kBusyCol, kBusy, shell.colour(ColourItem::Desktop));
  shell.box.busyShown = true;
  // The work that follows waits for no key, so nothing else would show it until the end.
  input::presentNow();
}

void hideBusy(Shell& shell) {
  shell.video().write(kBusyRow, 0, std::string(screen::kColumns, ' '), shell.colour(ColourItem::Desktop));
  shell.box.busyShown = false;
  // Keys pressed while the work went on are dropped, so they don't act on what comes next.
  input::discardKeys();
}

// Each cell takes two bytes, character then colour, row by row; restorePopupArea reads them in the
// same order and releases the block, so every save needs its restore.
PopupArea savePopupArea(Shell& shell, screen::Rect rect) {
  const uint32_t bytes = uint32_t(rect.height() * rect.width() * 2);
  // Rounds up to blocks of 16 bytes: 10 rows of 30 cells are 600 bytes, and (600 + 15) / 16 = 38
  // blocks.
  PopupArea area{rect, allocateBlock(shell, (bytes + 15) / 16)};
  screen::Screen& v = shell.video();
  uint8_t* p = area.block.data;
  for (int r = rect.top; r <= rect.bottom; ++r)
    for (int c = rect.left; c <= rect.right; ++c) {
      screen::Cell cell = v.cell(r, c);
      *p++ = cell.ch;
      *p++ = cell.attr;
    }
  return area;
}

void restorePopupArea(Shell& shell, PopupArea& area) {
  // An area without a block has nothing to put back or release.
  if (area.block.data == nullptr) return;
  screen::Screen& v = shell.video();
  const uint8_t* p = area.block.data;
  for (int r = area.rect.top; r <= area.rect.bottom; ++r)
    for (int c = area.rect.left; c <= area.rect.right; ++c, p += 2) v.putCell(r, c, {p[0], p[1]});
  releaseBlock(shell, area.block);
}

screen::Border popupBorder(uint8_t style) {
  switch (style) {
    case settings::kBorderSingle: return screen::Border::Single;
    case settings::kBorderShaded: return screen::Border::Shaded;
    // Any other style value also gets the double frame, so an unknown setting still draws a
    // border.
    default: return screen::Border::Double;
  }
}

}  // namespace core
