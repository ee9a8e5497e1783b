// The DOS command line pop-up: entry line, walking and editing the stack, the run batch.
#include "shell/sched/command_entry.h"

#include <string>

#include "platform/input/keyboard.h"
#include "platform/kit/line_editor.h"
#include "platform/text/trim.h"
#include "shell/core/fatal_error.h"
#include "shell/core/message_box.h"
#include "shell/core/record_file.h"
#include "shell/core/settings_file.h"
#include "shell/sched/command_stack.h"
#include "shell/tools/variables.h"

namespace sched {
namespace {

namespace key = input::key;
using settings::ColourItem;

// Positions for 25 rows; Layout::popupRow moves the rows in the taller modes.
constexpr screen::Rect kFrame{5, 12, 20, 69};
constexpr screen::Rect kInside{6, 13, 19, 68};
constexpr int kListTop = 8;  // the entry line; slot k is on kListTop + k
constexpr int kListBottom = 18;
constexpr int kOpenBracketCol = 15;
constexpr int kCloseBracketCol = 66;
constexpr int kFieldCol = 17;
constexpr int kFieldWidth = 48;
constexpr int kHeadingRow = 6;
constexpr int kHeadingCol = 16;
constexpr int kHintRow = 19;
constexpr int kHintCol = 24;
constexpr std::string_view kHeading = "Enter command (you may include VORTALIX variables):";
constexpr std::string_view kHint = "Use \x18\x19 keys to traverse the stack.";

class CommandEntry {
 public:
  CommandEntry(core::Shell& shell, tools::ToolsState& tools)
      : shell_(shell), tools_(tools), shift_(shell.layout.popupRow(0)) {}

  // Every way out, the fatal one included, closes the file and restores the screen.
  ~CommandEntry() {
    if (handle_ >= 0) core::closeFile(handle_);
    core::restorePopupArea(shell_, area_);
  }
  CommandEntry(const CommandEntry&) = delete;
  CommandEntry& operator=(const CommandEntry&) = delete;

  void run() {
    handle_ = openStackFile(shell_);
    stack_ = readStackFile(shell_, handle_);
    area_ = core::savePopupArea(shell_, moved(kFrame));
    drawPopup();
    for (size_t p = 0;;) {
      v().recolour(moved({kListTop, kOpenBracketCol + 1, kListBottom, kCloseBracketCol - 1}), popupAttr());
      auto [end, text] = edit(p);
      bool shifted = (input::shiftFlags() & input::kShiftBits) != 0;
      if (end == key::Down || (end == key::Enter && shifted)) {
        if (p < stack_.count) ++p;
      } else if (end == key::Up) {
        if (p > 0) --p;
      } else if (end == key::Enter) {
        if (!text.empty()) runCommand(p);
        return;
      } else {
        return;  // Esc: nothing is written, not even the slots edited in place
      }
    }
  }

 private:
  screen::Screen& v() { return shell_.video(); }
  uint8_t popupAttr() const { return shell_.colour(ColourItem::Popups); }
  int row(int row25) const { return row25 + shift_; }
  screen::Rect moved(screen::Rect r) const { return {row(r.top), r.left, row(r.bottom), r.right}; }

  void drawPopup() {
    const uint8_t attr = popupAttr();
    v().frame(moved(kFrame), core::popupBorder(shell_.settings.popupBorderStyle()), attr);
    v().fill(moved(kInside), ' ', attr);
    v().fill(moved({kListTop, kOpenBracketCol, kListBottom, kOpenBracketCol}), '[', attr);
    v().fill(moved({kListTop, kCloseBracketCol, kListBottom, kCloseBracketCol}), ']', attr);
    v().write(row(kHeadingRow), kHeadingCol, kHeading, attr);
    v().write(row(kHintRow), kHintCol, kHint, attr);
    for (size_t k = 1; k <= stack_.count; ++k) showField(k, stack_.text(k));
  }

  void showField(size_t p, std::string_view text) {
    std::string shown(text.substr(0, kFieldWidth));
    shown.resize(kFieldWidth, ' ');
    v().write(row(kListTop + static_cast<int>(p)), kFieldCol, shown, popupAttr());
  }

  // Edits the entry line (p 0) or slot p in place; the end key and the trimmed text.
  std::pair<input::KeyCode, std::string> edit(size_t p) {
    std::string text = p == 0 ? entry_ : stack_.text(p);
    kit::LineEditOptions opt;
    opt.row = row(kListTop + static_cast<int>(p));
    opt.col = kFieldCol;
    opt.visibleWidth = kFieldWidth;
    opt.maxLength = static_cast<int>(kCommandLength);
    opt.attr = shell_.colour(ColourItem::InputFields);
    opt.endOnUpDown = true;
    input::KeyCode end = kit::editLine(text, opt);
    text = text::trimRight(text);
    if (p == 0)
      entry_ = text;
    else if (text != stack_.text(p))  // untouched slots keep their bytes
      stack_.setText(p, text);
    showField(p, text);  // from its start again, however the editor scrolled it
    return {end, text};
  }

  void runCommand(size_t p) {
    std::string command = p == 0 ? entry_ : stack_.text(p);
    if (p == 0)
      stack_.push(command);
    else if (p >= 2)
      stack_.promote(p);
    writeStackFile(shell_, handle_, stack_);

    if (tools_.batch.home().empty()) {
      std::string home = shell_.run.homeDir;
      if (!home.empty() && home.back() == '\\') home.pop_back();
      tools::BatchBackup state = tools_.batch.backup();
      tools_.batch = tools::RunBatch(home);
      tools_.batch.setBackup(state);
    }
    if (dos::Error e = tools_.batch.start(shell_.settings.debug(), shell_.settings.safetyMode()); e != dos::Error::None)
      core::fatalFileError(shell_, "KZ_RUNX.BAT", e);
    // The stack keeps the command as typed; only the batch gets it expanded.
    std::string line = tools::expandBatchLine(
        command, [this](char letter) { return tools::variableText(shell_, tools_, letter); });
    if (tools_.batch.append(line) != dos::Error::None || tools_.batch.appendPause() != dos::Error::None)
      core::fatalReadWriteError(shell_);
    if (dos::Error e = tools_.batch.close(); e != dos::Error::None) core::fatalFileError(shell_, "KZ_RUNX.BAT", e);
    core::saveSettings(shell_);
    shell_.run.pendingAction = core::ActRestart;
  }

  core::Shell& shell_;
  tools::ToolsState& tools_;
  const int shift_;
  dos::Handle handle_ = -1;
  core::PopupArea area_{};
  CommandStack stack_;
  std::string entry_;
};

}  // namespace

void runTypedCommand(core::Shell& shell, tools::ToolsState& tools) { CommandEntry(shell, tools).run(); }

}  // namespace sched
