// The file manager inside the shell: the messages, the hooks it plugs into the shell, start-up
// and exit, and the run batch's visit home. The two windows are files_window.cpp and
// tree_window.cpp.
#include "shell/files/file_manager.h"

#include <cctype>

#include "platform/input/keys.h"
#include "shell/core/fatal_error.h"
#include "shell/core/main_screen.h"
#include "shell/core/message_box.h"
#include "shell/files/bookmarks.h"
#include "shell/files/current_path.h"
#include "shell/files/drives.h"
#include "shell/files/file_commands.h"
#include "shell/files/tree_settings.h"

namespace files {

// ---- messages

void ShellSink::message(std::string_view text) { core::messageBox(shell_, core::MbContinue, text); }

// Any answer other than Esc counts as going on.
bool ShellSink::messageOrEsc(std::string_view text) {
  return core::messageBox(shell_, core::MbEsc, text) != input::key::Esc;
}

// The box edits a local copy of the initial text. Esc returns nothing, so a caller can tell a
// cancelled prompt from a name that was emptied and confirmed.
std::optional<std::string> ShellSink::askName(std::string_view prompt, std::string_view initial,
                                              size_t length) {
  std::string text(initial);
  if (core::messageBoxInput(shell_, core::MbNameInput, prompt, text, length) == input::key::Esc)
    return std::nullopt;
  return text;
}

void ShellSink::showBusy() { core::showBusy(shell_); }
void ShellSink::hideBusy() { core::hideBusy(shell_); }

// The tree and the list are bound to the fields of the window records, so the shell must outlive
// this object. treeWindow() and filesWindow() go through shell_, which therefore has to stay
// declared before tree_ and list_.
FileManager::FileManager(core::Shell& shell)
    : shell_(shell),
      sink_(shell),
      tree_(treeWindow().currentIndex, treeWindow().cursorRow, treeWindow().itemCount),
      list_(shell.settings, filesWindow().currentIndex, filesWindow().cursorRow, filesWindow().itemCount) {}

// The handler set in install() captures this object and must not survive it. The shell's pointer
// is cleared only while it still points here, so a manager installed later keeps its place.
FileManager::~FileManager() {
  setOutOfMemoryHandler(nullptr);
  if (&shell_.fileManager() == this) shell_.setFileManager(nullptr);
}

ListGeometry FileManager::geometryOf(const core::WindowRecord& w) const {
  return ListGeometry{w.top, w.listRows()};
}

// "d:\WORK" gives 'D'; a path without a leading drive gives 'C'. The casts matter because the
// character functions are undefined for negative values.
char FileManager::driveLetter() const {
  const std::string path = shell_.settings.currentPath();
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  return 'C';
}

void FileManager::install() {
  // A refused list block is the shell's fatal memory stop.
  setOutOfMemoryHandler([this] { core::fatalMemoryError(shell_); });
  shell_.setFileManager(this);

  core::WindowRecord& t = treeWindow();
  // Positions count from 1, and one outside the tree gives an empty line instead of reaching past
  // the nodes.
  t.lineText = [this](uint16_t index) { return index >= 1 && index <= tree_.count() ? tree_.lineText(index) : std::string(); };
  t.onMove = [this] { onTreeMove(); };
  t.onCommand = [this](core::WindowCommand c, uint8_t shift) { treeCommand(c, shift); };

  core::WindowRecord& f = filesWindow();
  f.lineText = [this](uint16_t index) {
    if (index < 1 || index > list_.count()) return std::string();
    // Attributes may still be unread when a row is drawn, so they are completed for this row
    // before its text is built.
    list_.completeAttributes(index, index);
    return list_.lineText(index);
  };
  f.onCommand = [this](core::WindowCommand c, uint8_t shift) { filesCommand(c, shift); };

  installDriveHooks(shell_, *this);
}

// ---- start-up and exit

void FileManager::loadTree(const std::vector<uint8_t>& block) {
  loadTrees(shell_.settings, block, shell_.trees.secondTree, tree_, home_);
}

void FileManager::saveTree(std::vector<uint8_t>& block) {
  // Both trees are stored in one step: the second goes back to the shell, where loadTree() picks
  // it up, and the first fills the caller's block.
  StoredTrees stored = storeTrees(shell_.settings, tree_, home_);
  shell_.trees.secondTree = std::move(stored.second);
  block = std::move(stored.tree);
}

void FileManager::command(core::FileCommand c, uint16_t key, uint8_t shift) { runFileCommand(shell_, *this, c, key, shift); }

// The qualifier is needed because the member hides the free function of the same name.
void FileManager::goToStartupDirectory() { files::goToStartupDirectory(shell_, *this); }

bool FileManager::enterCurrentPath() { return enterPath(shell_.settings.currentPath(), sink_); }

// The first start after installation: a fresh tree, and the window that was current stays.
void FileManager::rebuildTree() {
  const uint8_t window = shell_.settings.currentWindow();
  resetToDriveRoot(driveLetter(), true);
  shell_.settings.setCurrentWindow(window);
}

// ---- both windows

void FileManager::refresh() {
  drawTree();
  // A position left over from an earlier operation must not steer this fresh read, so it goes
  // before refreshFiles().
  list_.pendingCursor.reset();
  refreshFiles();
}

// ---- the run batch's visit home

bool FileManager::visitHomeDirectory() {
  std::string path = shell_.settings.currentPath();
  // The helper changes the local copy of the path, which is then written back to the settings;
  // homeVisit_ keeps what the return trip needs.
  const bool ok = files::visitHomeDirectory(homeVisit_, path, shell_.run.homeDir, sink_);
  shell_.settings.setCurrentPath(path);
  return ok;
}

bool FileManager::returnFromHomeDirectory() {
  std::string path;
  // The path starts empty, so the way back comes from homeVisit_ and visitHomeDirectory() has to
  // run first.
  const bool ok = files::returnFromHomeDirectory(homeVisit_, path, sink_);
  shell_.settings.setCurrentPath(path);
  return ok;
}

}  // namespace files
