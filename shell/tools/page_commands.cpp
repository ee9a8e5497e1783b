// The Page and Tool Reference commands of the page menu.
#include "shell/tools/page_commands.h"

#include <cctype>

#include "platform/input/keyboard.h"
#include "platform/text/trim.h"
#include "shell/core/main_screen.h"
#include "shell/core/message_box.h"
#include "shell/tools/tool_editor.h"

namespace tools {

using text::trimRight;

namespace {

// The 100 is spelled out in the text, while newPage tests kMaxPages, so a change of that limit
// needs this text changed too.
constexpr std::string_view kTooManyPages = "You have reached the maximum of 100 pages. No more can be added";
constexpr std::string_view kNewPagePrompt = "Enter name of page to be created:";
constexpr std::string_view kPageExists = "Page already exists. Delete old page or use a different name.";
constexpr std::string_view kCopyPrompt = "Copy contents of current page to new page? Enter Y (yes) or N (no).";
constexpr std::string_view kDeleteConfirm = "Current page will be deleted.";
constexpr std::string_view kNotInToolWindow = "You must be in the tool window to perform this operation.";
constexpr std::string_view kPageFull = "Page is already full.";
constexpr std::string_view kNamePrompt = "Edit Tool Name:";
constexpr std::string_view kHotkeyPrompt = "Edit Tool Hotkey:";
constexpr std::string_view kBadHotkey = "Valid hotkeys are <A-Z,space>!";

core::WindowRecord& toolWindow(core::Shell& shell) { return shell.window(core::kToolsOnPageWindow); }

// Repaints the list after a change to it: the contents first, then the highlight bars. Callers set
// itemCount, through changed, and the selection before this.
void redrawReferences(core::Shell& shell) {
  core::WindowRecord& w = toolWindow(shell);
  core::drawWindow(shell, w, core::RedrawContents);
  core::drawHighlightBars(shell, core::kToolsOnPageWindow);
}

// The selected reference's row and index after the list changed.
void select(core::Shell& shell, size_t index) {
  core::WindowRecord& w = toolWindow(shell);
  w.currentIndex = static_cast<uint16_t>(index);
  // Index counts from 1 and must not be 0. The row stops at the window's last line: with top 5 and
  // 16 rows, index 3 gives row 7 and index 20 gives row 20.
  w.cursorRow = static_cast<uint8_t>(w.top + std::min<int>(static_cast<int>(index) - 1, w.listRows() - 1));
}

// The reference commands other than append need the tool window and a reference.
bool referenceChosen(core::Shell& shell, ToolsState& tools, bool needsEntry = true) {
  // The page menu can be used from other windows, where the highlighted row is not a tool
  // reference.
  if (shell.settings.currentWindow() != core::kToolsOnPageWindow) {
    core::messageBox(shell, core::MbContinue, kNotInToolWindow);
    return false;
  }
  // An empty page ends the command without a message. Append passes false for needsEntry, since it
  // must work on a page with no references.
  return !needsEntry || !tools.pages.refs.empty();
}

// To be called after every edit of refs: the flag makes writePageIfModified store the page, and
// itemCount has to match the list's new length.
void changed(core::Shell& shell, ToolsState& tools) {
  tools.pages.modified = true;
  toolWindow(shell).itemCount = static_cast<uint16_t>(tools.pages.refs.size());
}

}  // namespace

// Asks for everything before it writes the new page, so a cancel at either question leaves no
// half-made page in the file.
void newPage(core::Shell& shell, ToolsState& tools) {
  if (tools.pages.names.size() >= kMaxPages) {
    core::messageBox(shell, core::MbContinue, kTooManyPages);
    return;
  }
  // Pending edits of the current page go to the file first, as a successful run ends in a restart.
  // They are written even if the user then cancels.
  writePageIfModified(shell, tools.dataFiles, tools.pages);
  std::string name;
  if (core::messageBoxInput(shell, core::MbNameInput, kNewPagePrompt, name, kPageNameLength) == input::key::Esc)
    return;
  // Trimmed before the tests below, so a name of blanks counts as a cancel and trailing blanks do
  // not make a different name.
  name = trimRight(name);
  if (name.empty()) return;
  if (pageExists(shell, tools.dataFiles, name)) {
    core::messageBox(shell, core::MbContinue, kPageExists);
    return;
  }
  // Stays empty when there is no page to copy from or the answer is not Y; the new page then
  // starts without references.
  std::vector<ToolReference> refs;
  if (!tools.pages.names.empty()) {
    uint16_t answer = core::messageBox(shell, core::MbQuestion, kCopyPrompt);
    // Esc gives up the whole command, unlike N, which goes on with an empty page.
    if (answer == input::key::Esc) return;
    if (answer == 'Y') refs = tools.pages.refs;
  }
  appendPage(shell, tools.dataFiles, name, refs);
  // The new name is not added to tools.pages.names here; it appears when the page list is next
  // loaded from the file.
  runSystemChange(shell, tools);
}

// Deletes by the name shown, after a confirmation, and drops that page's unsaved edits with it.
void deletePage(core::Shell& shell, ToolsState& tools) {
  if (tools.pages.names.empty() || tools.pages.shownName.empty()) return;
  if (core::messageBox(shell, core::MbConfirm, kDeleteConfirm) == input::key::Esc) return;
  markPageDeleted(shell, tools.dataFiles, tools.pages.shownName);
  std::erase(tools.pages.names, tools.pages.shownName);
  // Without this a later writePageIfModified would still see pending edits for the page just
  // deleted.
  tools.pages.modified = false;
  // Counted before SYS_CHANGE runs: its run saves the settings for the restart.
  shell.settings.setDeletedPages(static_cast<uint8_t>(shell.settings.deletedPages() + 1));
  runSystemChange(shell, tools);
}

void appendReference(core::Shell& shell, ToolsState& tools) {
  if (!referenceChosen(shell, tools, false)) return;
  // The limit is asked for at each call because it depends on the shell's screen layout.
  if (tools.pages.refs.size() >= pageCapacity(shell)) {
    core::messageBox(shell, core::MbContinue, kPageFull);
    return;
  }
  tools.pages.refs.push_back({' ', ""});
  changed(shell, tools);
  // Must come before the two edits below: they find their reference through currentIndex. On a
  // page of three the new entry is index 4.
  select(shell, tools.pages.refs.size());
  redrawReferences(shell);
  // The prompts fill in the blank entry that is already on the page. Neither checks for Esc, so
  // the entry stays whatever key ends them.
  editReferenceName(shell, tools);
  editReferenceHotkey(shell, tools);
}

void removeReference(core::Shell& shell, ToolsState& tools) {
  if (!referenceChosen(shell, tools)) return;
  core::WindowRecord& w = toolWindow(shell);
  // An index of 0 is taken as the first reference and one past the end as the last. The clamp
  // needs a list that is not empty, which referenceChosen has made sure of.
  size_t index = std::clamp<size_t>(w.currentIndex, 1, tools.pages.refs.size());
  tools.pages.refs.erase(tools.pages.refs.begin() + static_cast<long>(index - 1));
  changed(shell, tools);
  // Only removing the last entry moves the selection: of three, removing the third selects the
  // second. Otherwise the index stays and names the entry that moved up. An emptied list keeps
  // index 1.
  if (index > tools.pages.refs.size()) select(shell, std::max<size_t>(1, index - 1));
  redrawReferences(shell);
}

void moveReference(core::Shell& shell, ToolsState& tools) {
  if (!referenceChosen(shell, tools)) return;
  core::messageBox(shell, core::MbAnyKey | core::MbNoEnter, kMoveModeText);
  // The key that closed the box is already the first move, so it is handled before another is
  // read.
  uint16_t key = shell.box.lastAnswer;
  for (;;) {
    core::WindowRecord& w = toolWindow(shell);
    size_t index = std::clamp<size_t>(w.currentIndex, 1, tools.pages.refs.size());
    // With index 2, Up swaps elements 1 and 0 and selects 1, so the highlight follows the
    // reference and the next key moves the same one.
    if (key == input::key::Up && index > 1) {
      std::swap(tools.pages.refs[index - 1], tools.pages.refs[index - 2]);
      changed(shell, tools);
      select(shell, index - 1);
      redrawReferences(shell);
    } else if (key == input::key::Down && index < tools.pages.refs.size()) {
      std::swap(tools.pages.refs[index - 1], tools.pages.refs[index]);
      changed(shell, tools);
      select(shell, index + 1);
      redrawReferences(shell);
    } else if (key != input::key::Up && key != input::key::Down) {
      // Any key other than the arrows ends the mode, and the moves made so far stay. An arrow at
      // the end of the list matches no branch and just waits for the next key.
      return;
    }
    key = input::readKey().code;
  }
}

void editReferenceName(core::Shell& shell, ToolsState& tools) {
  if (!referenceChosen(shell, tools)) return;
  ToolReference& r = tools.pages.refs[std::clamp<size_t>(toolWindow(shell).currentIndex, 1, tools.pages.refs.size()) - 1];
  std::string name = paddedToolName(r.name);
  core::messageBoxInput(shell, core::MbInput, kNamePrompt, name, kToolNameLength);
  // Takes off the padding added for the input field, so that refs hold names without trailing
  // blanks.
  r.name = trimRight(name);
  changed(shell, tools);
  redrawReferences(shell);
}

void editReferenceHotkey(core::Shell& shell, ToolsState& tools) {
  if (!referenceChosen(shell, tools)) return;
  ToolReference& r = tools.pages.refs[std::clamp<size_t>(toolWindow(shell).currentIndex, 1, tools.pages.refs.size()) - 1];
  for (;;) {
    // Each round starts from the stored hotkey, not from the one just refused.
    std::string hotkey(1, r.hotkey);
    core::messageBoxInput(shell, core::MbInput, kHotkeyPrompt, hotkey, 1);
    // An emptied field means no hotkey, stored as a blank. Letters are folded, so "q" is kept as
    // 'Q', while "1" is refused and asked again. The cast is needed because toupper must not get a
    // negative value.
    char c = hotkey.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(hotkey[0])));
    if (c == ' ' || (c >= 'A' && c <= 'Z')) {
      r.hotkey = c;
      break;
    }
    core::messageBox(shell, core::MbContinue, kBadHotkey);
  }
  changed(shell, tools);
  redrawReferences(shell);
}

void sortPageReferences(core::Shell& shell, ToolsState& tools) {
  if (!referenceChosen(shell, tools)) return;
  // The selection keeps its row, so afterwards it may stand on a different tool.
  sortReferences(tools.pages.refs);
  changed(shell, tools);
  redrawReferences(shell);
}

}  // namespace tools
