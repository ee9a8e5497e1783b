// The six bookmarks of the settings block, the slot menu, and going to a stored path.
#include "shell/files/bookmarks.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/dos/dos_path.h"
#include "platform/text/letter_case.h"
#include "shell/core/choose_prompt.h"
#include "shell/core/main_screen.h"
#include "shell/core/message_box.h"
#include "shell/core/menu_table.h"
#include "shell/files/current_path.h"
#include "shell/files/drives.h"
#include "shell/files/file_manager.h"
#include "shell/files/tree_commands.h"

namespace files {

namespace {

// Stores directory paths in numbered slots of the settings and moves the shell to a stored path.
// The commands first ask for a slot through the menu, whose text is refreshed with the stored
// paths, and do nothing more when the choice is cancelled. Moving walks the directory tree one
// path component at a time, opening collapsed nodes on the way, then copies the position reached
// to the settings, DOS and the window record before drawing.
constexpr std::string_view kNotSet = "Selected bookmark has been not been set.";
constexpr std::string_view kNotFound = "Directory pointed to by bookmark could not be found.";
// Columns the menu text keeps for a path after each "^1." style number.
constexpr size_t kSlotField = 20;

// The node's name and the component as the tree compares them: 12 columns, blank-padded.
std::string nameKey(std::string_view name) {
  std::string key = text::upper(name.substr(0, std::min(name.size(), dos::kNameWidth)));
  key.resize(dos::kNameWidth, ' ');
  return key;
}

// Drops the drive and any empty parts: "C:\DOS\UTIL\" gives DOS and UTIL, while "C:\" gives
// nothing, which leaves goToPath on the root.
std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> parts;
  std::string_view rest = path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
  while (!rest.empty()) {
    const size_t cut = rest.find('\\');
    std::string_view part = rest.substr(0, cut);
    if (!part.empty()) parts.emplace_back(part);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return parts;
}

// Index of the component's node among the children of `at` (which the caller has shown),
// or the index at which the search stopped.
struct Search {
  bool found = false;
  size_t index = 0;
};
// Walks the shown nodes after `at`: a shallower level ends its subtree and deeper ones are
// skipped. With children APP and DOS, a search for BIN stops at DOS, since names are sorted; with
// nothing larger it stops just past the subtree.
Search findChild(const DirectoryTree& tree, size_t at, int sought, const std::string& key) {
  size_t i = at + 1;
  for (; i <= tree.count(); ++i) {
    const int level = tree.node(i).level();
    if (level < sought) break;
    if (level > sought) continue;
    const std::string name = nameKey(std::string_view(tree.node(i).name, sizeof tree.node(i).name));
    if (name == key) return {true, i};
    if (key < name) break;  // siblings are in name order
  }
  return {false, i};
}

}  // namespace

std::string bookmarkMenuText(std::string_view menuText, const core::SettingsBlock& settings) {
  std::string text(menuText);
  for (size_t slot = 0; slot < core::kBookmarkCount; ++slot) {
    const std::string number = "^" + std::to_string(slot + 1) + ".";
    const size_t at = text.find(number);
    if (at == std::string::npos) continue;
    std::string path = settings.bookmark(slot);
    // Keeps the end of a long path, the part that tells directories apart: 25 characters become
    // "*" and the last 18, and the padding to 20 leaves a blank column at the right.
    if (path.size() > kSlotField - 1) path = "*" + path.substr(path.size() - (kSlotField - 2));
    path.resize(kSlotField, ' ');
    const size_t field = at + number.size();
    if (field + kSlotField <= text.size()) text.replace(field, kSlotField, path);
  }
  return text;
}

std::optional<size_t> chooseBookmarkSlot(core::Shell& shell) {
  std::string& text = shell.menu.texts[core::kBookmarkMenu];
  text = bookmarkMenuText(text, shell.settings);
  const size_t slot = core::choosePrompt(shell, core::kBookmarkMenu, "123456\x1B");
  // Esc is the seventh key of the list, so its index 6 falls outside the slots.
  if (slot >= core::kBookmarkCount) return std::nullopt;
  return slot;
}

bool bookmarkSet(const core::SettingsBlock& settings, size_t slot) { return settings.bookmark(slot).size() >= 2; }

// The root is kept as "C:" without its backslash, which still meets the two-character minimum of
// bookmarkSet.
std::string bookmarkForm(std::string_view path) {
  if (path.size() == 3 && path[1] == ':' && path[2] == '\\') path = path.substr(0, 2);
  return std::string(path.substr(0, std::min(path.size(), kMaxPathLength)));
}

// Returns false only when the path is too short or the drive change fails. A missing directory is
// reported in a message and still gives true, with the bar on the nearest place reached.
bool goToPath(core::Shell& shell, FileManager& files, std::string_view path) {
  if (path.size() < 2) return false;
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  const std::string current = shell.settings.currentPath();
  const char currentDrive = current.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(current[0])));
  if (drive != currentDrive && !changeDrive(shell, files, drive, true)) return false;

  core::WindowRecord& w = shell.window(core::kDirectoryTreeWindow);
  const ListGeometry geometry{w.top, w.listRows()};
  ShellSink sink(shell);
  DirectoryTree& tree = files.tree();
  TreeContext context{tree, geometry, drive, sink, dosSubdirectoryReader()};

  tree.currentIndex = 1;
  int level = 0;
  bool failed = false;
  size_t stoppedAt = 0;
  for (const std::string& part : components(path)) {
    const size_t at = tree.currentIndex;
    // The last node has no following node whose level could show whether it is open, so it is
    // expanded and the count tells whether anything appeared.
    if (at == tree.count()) {
      toggleExpansion(context, at);
      if (at == tree.count()) {
        failed = true;
        stoppedAt = at + 1;
        break;
      }
    } else if (tree.node(at + 1).level() <= level) {
      // Done only when no deeper node follows, because toggling an open node would close it.
      toggleExpansion(context, at);  // collapsed: show its subdirectories
    }
    const Search search = findChild(tree, at, level + 1, nameKey(part));
    if (!search.found) {
      failed = true;
      stoppedAt = search.index;
      break;
    }
    tree.currentIndex = static_cast<uint16_t>(search.index);
    ++level;
  }
  if (failed) {
    // The bar goes to the node before the stop. If DOS is node 3 with children APP at 4 and CAD at
    // 5, a search for BIN stops at 5 and the bar lands on 4. A failure directly under the root
    // stays on the root.
    if (tree.currentIndex > 1) tree.currentIndex = static_cast<uint16_t>(stoppedAt - 1);
    sink.message(kNotFound);
  }

  // The node in the middle of the window where it can be.
  const size_t rows = std::min<size_t>(tree.currentIndex, static_cast<size_t>(geometry.pageSize / 2));
  // With the first row at 5 and 16 rows, node 3 lands on row 7 and node 40 on row 12, so no gap
  // opens above the root.
  tree.cursorRow = static_cast<uint8_t>(geometry.listFirstRow + rows - 1);
  // The path is built from the node reached, not from the one asked for, so settings and bar agree
  // after a failed search too.
  BuiltPath built = buildPath(tree, tree.currentIndex, drive, sink);
  shell.settings.setCurrentPath(built.text);
  enterPath(built.text, sink);
  w.currentIndex = tree.currentIndex;
  w.cursorRow = tree.cursorRow;
  w.itemCount = static_cast<uint16_t>(tree.count());
  core::drawWindow(shell, w, core::RedrawContents);
  core::drawHighlightBars(shell, core::kDirectoryTreeWindow);
  files.requestReread();
  return true;
}

void bookmarkCommand(core::Shell& shell, FileManager&) {
  const std::optional<size_t> slot = chooseBookmarkSlot(shell);
  if (slot) shell.settings.setBookmark(*slot, bookmarkForm(shell.settings.currentPath()));
}

void jumpCommand(core::Shell& shell, FileManager& files) {
  const std::optional<size_t> slot = chooseBookmarkSlot(shell);
  if (!slot) return;
  if (!bookmarkSet(shell.settings, *slot)) {
    core::messageBox(shell, core::MbContinue, kNotSet);
    return;
  }
  goToPath(shell, files, shell.settings.bookmark(*slot));
}

void swapCommand(core::Shell& shell, FileManager& files) {
  const std::optional<size_t> slot = chooseBookmarkSlot(shell);
  if (!slot) return;
  // Taken before the move, which overwrites the current path.
  const std::string here = bookmarkForm(shell.settings.currentPath());
  // An unset slot causes no move and simply receives the current path; a refused drive change
  // leaves the slot as it was.
  if (bookmarkSet(shell.settings, *slot) && !goToPath(shell, files, shell.settings.bookmark(*slot))) return;
  shell.settings.setBookmark(*slot, here);
}

std::optional<std::string> bookmarkDestination(core::Shell& shell) {
  const std::optional<size_t> slot = chooseBookmarkSlot(shell);
  if (!slot) return std::nullopt;
  if (!bookmarkSet(shell.settings, *slot)) {
    core::messageBox(shell, core::MbContinue, kNotSet);
    return std::nullopt;
  }
  return shell.settings.bookmark(*slot);
}

void goToStartupDirectory(core::Shell& shell, FileManager& files) {
  if (shell.run.startupDirectory.size() < 2) return;
  if (!goToPath(shell, files, shell.run.startupDirectory)) return;
  files.refreshFiles();
  // The files were just refreshed, so a pending request would repeat the work; other actions, such
  // as quitting, stay pending.
  if (shell.run.pendingAction == core::ActRefreshFiles) shell.run.pendingAction = core::ActNone;
}

}  // namespace files
