// The tool list screen: every tool of KZ_TOOLS.DAT by name, to run, edit, add, delete, rename.
#include "shell/tools/tool_list.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "platform/text/letter_case.h"
#include "platform/text/trim.h"
#include "shell/core/layout.h"
#include "shell/core/main_screen.h"
#include "shell/core/message_box.h"
#include "shell/core/navigation.h"
#include "shell/core/record_file.h"
#include "shell/tools/tools_file.h"

namespace tools {
namespace {

// Shows the tool names in a pop-up list and turns keys into run, edit, create, delete and rename
// actions. NameList reads the names from the file, sorts them and keeps them in a DOS block;
// ToolListScreen draws them through a window record owned by the shell, whose hooks call back into
// the screen. The key loop leaves with a chosen name or nothing. After a change of names the whole
// list is read again and the bar returns to the first entry. Entry numbers are 1-based in the
// window and 0-based in NameList.
constexpr std::string_view kTooMany =
    "Over 2000 tools were found. This screen displays only the first 2000 found.";
constexpr std::string_view kFastFindHelp =
    "Use the <Shift> key along with a letter to quickly  jump to tools starting with that letter.";
constexpr std::string_view kConfirmDelete = "Tool will be deleted.";
constexpr std::string_view kNewNamePrompt = "Supply new name for tool:";
constexpr std::string_view kNameTaken = "Another Tool already exists by that name.";

// Entries of 15 bytes (the space-filled name and a zero) from 2 bytes into the block.
constexpr size_t kEntrySize = kToolNameLength + 1;
constexpr size_t kEntriesAt = 2;
// Rounded up to whole 16-byte paragraphs: 2 + 2000 * 15 = 30002 bytes need 1876 paragraphs, which
// is 30016 bytes.
constexpr uint32_t kBlockParagraphs = (kEntriesAt + kToolListLimit * kEntrySize + 15) / 16;

// The first six are all that the look-up mode shows.
constexpr size_t kLookUpTexts = 6;
// The order matters: look-up mode draws the leading entries and stops, so a text for full mode
// alone must go after the sixth.
constexpr core::ScreenText kTexts[] = {
    {5, 25, "Commands:"},     {13, 24, "f - fast find"}, {14, 24, "x - exit"},   {19, 23, "Total Number"},
    {20, 23, "of Tools ="},   {5, 43, "** Tools **"},    {8, 23, "<ENTER> - run"}, {9, 24, "e - edit"},
    {10, 24, "n - new"},      {11, 24, "d - delete"},    {12, 24, "r - rename"},
};
constexpr int kCountRow = 20;
constexpr int kCountCol = 34;
constexpr int kCountWidth = 4;  // up to 2000
constexpr screen::Rect kBox{3, 18, 22, 60};
// Inner frames around the commands and the list.
constexpr screen::Rect kInnerFrames[] = {{4, 21, 21, 38}, {4, 41, 21, 56}};

// Returns an unsigned byte so that characters from 0x80 up compare above the letters, even where
// char is signed.
uint8_t upper(char c) { return static_cast<uint8_t>(text::upper(c)); }

// Compares the padded names without case. The space fill puts a short name before a longer one
// that begins with it.
bool lessFolded(const std::array<char, kEntrySize>& a, const std::array<char, kEntrySize>& b) {
  return std::lexicographical_compare(a.begin(), a.begin() + kToolNameLength, b.begin(), b.begin() + kToolNameLength,
                                      [](char x, char y) { return upper(x) < upper(y); });
}

// The name list in its DOS memory block, for as long as the screen is open.
class NameList {
 public:
  NameList(core::Shell& shell, DataFiles& files)
      : shell_(shell), files_(files), block_(core::allocateBlock(shell, kBlockParagraphs)) {}
  ~NameList() { core::releaseBlock(shell_, block_); }
  // A copy would release the same DOS block a second time.
  NameList(const NameList&) = delete;
  NameList& operator=(const NameList&) = delete;

  uint16_t count() const { return count_; }
  // Entry i (0-based), without its space fill.
  std::string name(size_t i) const {
    // There is no range check: i must be below count(), so callers test for an empty list first.
    const char* e = reinterpret_cast<const char*>(block_.data + kEntriesAt + i * kEntrySize);
    return text::trimRight(std::string_view(e, kToolNameLength));
  }

  // Collects and sorts in ordinary memory, then copies the result into the block. The cut to 2000
  // comes before the sort, so the names kept are the first ones listTools returned, not the first
  // by alphabet.
  void read() {
    core::showBusy(shell_);
    std::vector<std::string> found = listTools(shell_, files_);
    if (found.size() > kToolListLimit) {
      found.resize(kToolListLimit);
      core::messageBox(shell_, core::MbContinue, kTooMany);
    }
    std::vector<std::array<char, kEntrySize>> entries(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
      const std::string padded = paddedToolName(found[i]);
      std::memcpy(entries[i].data(), padded.data(), kToolNameLength);
      entries[i][kToolNameLength] = 0;
    }
    // Stable, so names that differ only in case keep the order in which listTools gave them.
    std::stable_sort(entries.begin(), entries.end(), lessFolded);
    for (size_t i = 0; i < entries.size(); ++i)
      std::memcpy(block_.data + kEntriesAt + i * kEntrySize, entries[i].data(), kEntrySize);
    count_ = static_cast<uint16_t>(entries.size());
    // The count goes in front of the entries, low byte first: 2000 is 0x07D0, stored as D0 07.
    block_.data[0] = static_cast<uint8_t>(count_ & 0xFF);
    block_.data[1] = static_cast<uint8_t>(count_ >> 8);
    core::hideBusy(shell_);
  }

 private:
  core::Shell& shell_;
  DataFiles& files_;
  dos::Block block_;
  uint16_t count_ = 0;
};

class ToolListScreen {
 public:
  ToolListScreen(core::Shell& shell, DataFiles& files, ToolListMode mode, const ToolListEditor& editor)
      : shell_(shell),
        files_(files),
        mode_(mode),
        editor_(editor),
        names_(shell, files),
        w_(shell.window(core::kToolListWindow)) {}

  // The window's hooks point into this screen; they go when it closes, on every way out.
  ~ToolListScreen() {
    w_.lineText = nullptr;
    w_.onMove = nullptr;
    w_.itemCount = 0;
  }
  ToolListScreen(const ToolListScreen&) = delete;
  ToolListScreen& operator=(const ToolListScreen&) = delete;

  // Saves the area under the box before drawing and puts it back last. The hooks are set before
  // the first reread, because drawing the list needs lineText for its entries.
  std::optional<std::string> run() {
    core::PopupArea saved = core::savePopupArea(shell_, rect(kBox));
    drawFrame();
    w_.lineText = [this](uint16_t index) { return names_.name(index - 1u); };
    // Home and End move the bar without scrolling the list: scroll it here.
    w_.onMove = [this] {
      if (firstShown() != firstDrawn_) drawList();
    };
    reread();
    settings::SettingsBlock& s = shell_.settings;
    const uint8_t previousWindow = s.currentWindow();
    // Makes the list the current window while keys are read; the previous one is put back before
    // returning, so the caller finds its own window current.
    s.setCurrentWindow(core::kToolListWindow);
    std::optional<std::string> chosen = keyLoop();
    s.setCurrentWindow(previousWindow);
    core::restorePopupArea(shell_, saved);
    return chosen;
  }

 private:
  // Positions here are written for a 25-row screen and the layout moves them; columns stay as they
  // are.
  int row(int row25) const { return shell_.layout.toolListRow(row25); }
  screen::Rect rect(screen::Rect r) const { return {row(r.top), r.left, row(r.bottom), r.right}; }
  bool full() const { return mode_ == ToolListMode::Full; }
  // Needs a non-empty list, since currentIndex stays 1 even when there are no entries.
  std::string selected() const { return names_.name(w_.currentIndex - 1u); }

  void drawFrame() {
    screen::Screen& v = shell_.video();
    const uint8_t attr = shell_.colour(settings::ColourItem::Popups);
    const screen::Border border = core::popupBorder(shell_.settings.popupBorderStyle());
    v.fill(rect(kBox), uint8_t(' '), attr);
    v.frame(rect(kBox), border, attr);
    for (screen::Rect r : kInnerFrames) v.frame(rect(r), screen::Border::Single, attr);
    const size_t shown = full() ? std::size(kTexts) : kLookUpTexts;
    for (size_t i = 0; i < shown; ++i) v.write(row(kTexts[i].row), kTexts[i].col, kTexts[i].text, attr);
  }

  void drawList() {
    std::string count = std::to_string(names_.count());
    // Padding to the full width wipes old digits: going from 1000 to 999 would otherwise leave a 0
    // behind.
    count.resize(kCountWidth, ' ');
    shell_.video().write(row(kCountRow), kCountCol, count, shell_.colour(settings::ColourItem::Popups));
    core::drawWindow(shell_, w_, core::RedrawContents);
    firstDrawn_ = firstShown();
  }

  // The 1-based number of the entry in the top row: with entry 40 under a bar 14 rows below the
  // top, it is 26.
  int firstShown() const { return int(w_.currentIndex) - (int(w_.cursorRow) - w_.top); }

  void reread() {
    names_.read();
    w_.itemCount = names_.count();
    w_.currentIndex = 1;
    w_.cursorRow = static_cast<uint8_t>(w_.top);
    drawList();
  }

  // The first name whose first letter is not below the letter, else the last name; shown
  // at the top of the window unless the list ends sooner.
  void fastFind(uint8_t letter) {
    if (names_.count() == 0) return;
    // Relies on the list being sorted with the same case folding. The loop stops at the last
    // entry, so Z among ALPHA, MAX and NOTE ends on NOTE.
    size_t i = 0;
    while (i + 1 < names_.count() && upper(names_.name(i).c_str()[0]) < letter) ++i;
    const int index = static_cast<int>(i) + 1;
    // Counts the names from the found one to the end, itself included. With 40 names, 15 rows and
    // entry 35 this is 6, so the bar goes 9 rows down and entries 26 to 40 fill the window.
    const int below = static_cast<int>(names_.count()) - index + 1;
    int at = w_.top + std::max(0, w_.listRows() - below);
    // A short list must not start before entry 1: with 3 names and entry 2, the bar goes one row
    // below the top instead of 13.
    at = std::min(at, w_.top + index - 1);
    w_.currentIndex = static_cast<uint16_t>(index);
    w_.cursorRow = static_cast<uint8_t>(at);
    drawList();
  }

  // Asks for confirmation before checking whether the name may be changed, so a refused tool shows
  // two boxes. The list is read again only if the record was marked.
  void deleteSelected() {
    if (core::messageBox(shell_, core::MbConfirm, kConfirmDelete) == input::key::Esc) return;
    const std::string name = selected();
    if (auto problem = changeToolNameProblem(name)) {
      core::messageBox(shell_, core::MbContinue, *problem);
      return;
    }
    if (markToolDeleted(shell_, files_, name)) reread();
  }

  // Checks the old name before asking for a new one, then checks the new name's form, then looks
  // for it in the file. Nothing is written until all three pass.
  void renameSelected() {
    const std::string name = selected();
    if (auto problem = changeToolNameProblem(name)) {
      core::messageBox(shell_, core::MbContinue, *problem);
      return;
    }
    std::string to;
    if (core::messageBoxInput(shell_, core::MbInput | core::MbEsc, kNewNamePrompt, to, kToolNameLength) ==
        input::key::Esc)
      return;
    if (auto problem = newToolNameProblem(to)) {
      core::messageBox(shell_, core::MbContinue, *problem);
      return;
    }
    if (findTool(shell_, files_, to)) {
      core::messageBox(shell_, core::MbContinue, kNameTaken);
      return;
    }
    if (renameTool(shell_, files_, name, to)) reread();
  }

  // Reading again moves the bar to the first entry, so an edit that kept the name leaves list and
  // bar alone.
  void afterEditor(bool savedUnderNewName) {
    if (savedUnderNewName) reread();
  }

  std::optional<std::string> keyLoop() {
    for (;;) {
      const input::KeyEvent k = core::navigationLoop(shell_);
      if (k.code == input::key::Esc) return std::nullopt;
      // Must come before the narrowing to char, or a code such as 0x0145 would be taken for the
      // letter E.
      if (k.code > 0xFF) continue;
      const char c = static_cast<char>(k.code);
      // Tested before the commands, so Shift with D jumps to a name and deletes nothing. A capital
      // typed without Shift still works as a command.
      if (std::isalpha(static_cast<unsigned char>(c)) && (k.shift & input::kShiftBits)) {
        fastFind(upper(c));
        continue;
      }
      // Worked out anew for each key, because the commands below can empty or fill the list.
      const bool any = names_.count() > 0;
      switch (upper(c)) {
        case 'X': return std::nullopt;
        case 'F': core::messageBox(shell_, core::MbContinue, kFastFindHelp); break;
        case input::key::Enter:
          if (full() && any) return selected();
          break;
        case 'E':
          // Calling an empty std::function throws, so the hook is tested first.
          if (full() && any && editor_.edit) afterEditor(editor_.edit(shell_, selected()));
          break;
        case 'N':
          // Needs no selected entry, so a first tool can be created from an empty list.
          if (full() && editor_.create) afterEditor(editor_.create(shell_));
          break;
        case 'D':
          if (full() && any) deleteSelected();
          break;
        case 'R':
          if (full() && any) renameSelected();
          break;
        default: break;
      }
    }
  }

  core::Shell& shell_;
  DataFiles& files_;
  ToolListMode mode_;
  const ToolListEditor& editor_;
  NameList names_;
  core::WindowRecord& w_;
  // The top entry at the last drawing; onMove compares it with firstShown() to see whether the
  // list must scroll.
  int firstDrawn_ = 1;
};

}  // namespace

std::optional<std::string> toolListScreen(core::Shell& shell, DataFiles& files, ToolListMode mode,
                                          const ToolListEditor& editor) {
  // The screen is a local object, so its hooks are cleared and its block released before the
  // caller gets the name.
  ToolListScreen screen(shell, files, mode, editor);
  return screen.run();
}

void toolListCommand(core::Shell& shell, ToolsState& tools, const ToolListEditor& editor) {
  if (std::optional<std::string> name = toolListScreen(shell, tools.dataFiles, ToolListMode::Full, editor))
    runByName(shell, tools, *name);
}

}  // namespace tools
