// The file manager inside the shell: the Directory Tree and Files windows' hooks, and the
// current path, current file, mask, order and tagged files that the rest of the shell reads.
#include "shell/files/file_manager.h"

#include <cctype>

#include "platform/input/keys.h"
#include "shell/core/fatal_error.h"
#include "shell/core/main_screen.h"
#include "shell/core/message_box.h"
#include "shell/files/current_path.h"
#include "shell/files/drives.h"
#include "shell/files/file_commands.h"
#include "shell/files/tree_settings.h"

namespace files {

namespace {

// What a new listing changes under the windows: counts, sizes, free space, mask, path,
// order and the file label.
constexpr uint16_t kListingElements = core::RedrawFileCount | core::RedrawTotalSize | core::RedrawFreeSpace |
                                      core::RedrawMask | core::RedrawPath | core::RedrawOrder |
                                      core::RedrawFileMeaning | core::RedrawTaggedCount;
constexpr uint16_t kTagElements = core::RedrawFileMeaning | core::RedrawTaggedCount;

char orderKeyOf(core::WindowCommand command) {
  switch (command) {
    case core::WindowCommand::OrderName: return 'N';
    case core::WindowCommand::OrderType: return 'T';
    case core::WindowCommand::OrderSmallest: return 'S';
    case core::WindowCommand::OrderBiggest: return 'B';
    case core::WindowCommand::OrderEarliest: return 'E';
    case core::WindowCommand::OrderLatest: return 'L';
    default: return 0;
  }
}

}  // namespace

// ---- messages

void ShellSink::message(std::string_view text) { core::messageBox(shell_, core::MbContinue, text); }

bool ShellSink::messageOrEsc(std::string_view text) {
  return core::messageBox(shell_, core::MbEsc, text) != input::key::Esc;
}

std::optional<std::string> ShellSink::askName(std::string_view prompt, std::string_view initial,
                                              size_t length) {
  std::string text(initial);
  if (core::messageBoxInput(shell_, core::MbNameInput, prompt, text, length) == input::key::Esc)
    return std::nullopt;
  return text;
}

void ShellSink::showBusy() { core::showBusy(shell_); }
void ShellSink::hideBusy() { core::hideBusy(shell_); }

// ---- state in line with the shell

FileManager::FileManager(core::Shell& shell)
    : shell_(shell),
      sink_(shell),
      tree_(treeWindow().currentIndex, treeWindow().cursorRow, treeWindow().itemCount),
      list_(shell.settings, filesWindow().currentIndex, filesWindow().cursorRow, filesWindow().itemCount) {}

FileManager::~FileManager() { setOutOfMemoryHandler(nullptr); }

ListGeometry FileManager::geometryOf(const core::WindowRecord& w) const {
  return ListGeometry{w.top, w.listRows()};
}

char FileManager::driveLetter() const {
  const std::string path = shell_.settings.currentPath();
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  return 'C';
}

TreeContext FileManager::treeContext() {
  return TreeContext{tree_, geometryOf(treeWindow()), driveLetter(), sink_, dosSubdirectoryReader(),
                     dosDirectoryIdentifier()};
}

void FileManager::drawTree() {
  core::drawWindow(shell_, treeWindow(), core::RedrawContents);
  core::drawHighlightBars(shell_, core::kDirectoryTreeWindow);
}

void FileManager::drawFiles(uint16_t mask) {
  core::drawWindow(shell_, filesWindow(), mask);
  core::drawHighlightBars(shell_, core::kFilesWindow);
}

void FileManager::install() {
  // A refused list block is the shell's fatal memory stop.
  setOutOfMemoryHandler([this] { core::fatalMemoryError(shell_); });
  core::FileManagerHooks& h = shell_.fileManager;
  h.loadTree = [this](const std::vector<uint8_t>& block) { loadTree(block); };
  h.saveTree = [this] { return saveTree(); };
  h.enterCurrentPath = [this] { return enterCurrentPath(); };
  h.rebuildTree = [this] { rebuildTree(); };
  h.readFileList = [this] { readFileList(); };
  h.fileListUnfinished = [this] { return list_.attributesUnread(); };
  h.finishFileList = [this] { list_.completeAttributes(); };
  h.totalSize = [this] { return list_.listingTotal; };
  h.taggedCount = [this] { return list_.taggedCount; };
  h.fileIndexOf = [this](std::string_view name12) { return list_.indexOfName(name12); };

  core::WindowRecord& t = treeWindow();
  t.lineText = [this](uint16_t index) { return index >= 1 && index <= tree_.count() ? tree_.lineText(index) : std::string(); };
  t.onMove = [this] { onTreeMove(); };
  t.onCommand = [this](core::WindowCommand c, uint8_t shift) { treeCommand(c, shift); };

  core::WindowRecord& f = filesWindow();
  f.lineText = [this](uint16_t index) {
    if (index < 1 || index > list_.count()) return std::string();
    list_.completeAttributes(index, index);
    return list_.lineText(index);
  };
  f.onCommand = [this](core::WindowCommand c, uint8_t shift) { filesCommand(c, shift); };
  h.command = [this](core::FileCommand c, uint16_t key, uint8_t shift) { runFileCommand(shell_, *this, c, key, shift); };

  installDriveHooks(shell_, *this);
}

// ---- start-up and exit

void FileManager::loadTree(const std::vector<uint8_t>& block) {
  loadTrees(shell_.settings, block, shell_.trees.secondTree, tree_, home_);
}

std::vector<uint8_t> FileManager::saveTree() {
  StoredTrees stored = storeTrees(shell_.settings, tree_, home_);
  shell_.trees.secondTree = std::move(stored.second);
  return stored.tree;
}

bool FileManager::enterCurrentPath() { return enterPath(shell_.settings.currentPath(), sink_); }

// The first start after installation: a fresh tree, and the window that was current stays.
void FileManager::rebuildTree() {
  const uint8_t window = shell_.settings.currentWindow();
  resetToDriveRoot(driveLetter(), true);
  shell_.settings.setCurrentWindow(window);
}

// ---- the Files window

void FileManager::readFileList() {
  // The first read after a start puts the bar where it was left.
  const bool startUp = firstRead_;
  if (firstRead_) {
    list_.pendingCursor = ListPosition{list_.currentIndex, list_.cursorRow};
    firstRead_ = false;
  }
  list_.read(sink_, geometryOf(filesWindow()), true);
  const char markerBefore = tree_.node(tree_.currentIndex).marker;
  updateSubdirectoryMarker(tree_, list_.mask(), list_.subdirectoryFound);
  // The node's line changes in place, under the tree's bar (the first paint draws it anyway).
  if (!startUp && tree_.node(tree_.currentIndex).marker != markerBefore) {
    core::WindowRecord& t = treeWindow();
    shell_.video().write(t.cursorRow, t.left, tree_.lineText(tree_.currentIndex), shell_.colour(core::ColourItem::Entries));
    core::highlightBar(shell_, t, true);
  }
}

void FileManager::refreshFiles() {
  readFileList();
  drawFiles(core::RedrawContents | kListingElements);
}

void FileManager::requestReread() {
  list_.pendingCursor.reset();
  firstRead_ = false;
  shell_.run.pendingAction = core::ActRefreshFiles;
}

bool FileManager::checkCurrentFile() {
  return list_.checkCurrentFile(shell_.menu.singleWindowMode, sink_);
}

void FileManager::filesCommand(core::WindowCommand command, uint8_t shift) {
  using core::WindowCommand;
  switch (command) {
    case WindowCommand::Tag:
    case WindowCommand::InvertTags:
    case WindowCommand::TagOnType:
      if (command == WindowCommand::InvertTags)
        list_.toggleAllTags(sink_);
      else if (command == WindowCommand::TagOnType)
        list_.tagOnType(sink_);
      else if (shift & input::kShiftBits)
        list_.tagOrUntagAll(sink_);
      else
        list_.toggleCurrentTag(sink_);
      shell_.settings.setCurrentWindow(core::kFilesWindow);
      drawFiles(core::RedrawContents | kTagElements);
      return;
    case WindowCommand::ClearMask:
      list_.clearMask();
      requestReread();
      return;
    case WindowCommand::MaskOnType:
      list_.maskOnType();
      requestReread();
      return;
    case WindowCommand::Mask:
      if (list_.askMask(sink_)) {
          requestReread();
      }
      return;
    case WindowCommand::ToggleTime:
      list_.toggleDisplayMode();
      drawFiles(core::RedrawContents);
      return;
    case WindowCommand::Reread:
      refreshFiles();
      return;
    case WindowCommand::Enter:
      if (list_.checkCurrentFile(shell_.menu.singleWindowMode, sink_) && runCurrentFile) runCurrentFile();
      return;
    default:
      if (char key = orderKeyOf(command)) {
        list_.chooseOrder(key);
          requestReread();
      }
      return;
  }
}

void FileManager::copyCurrentFileTo(char variable) {
  const std::string name = shell_.settings.currentFileName();
  if (variable == '1')
    shell_.settings.setVariable1(name);
  else if (variable == '2')
    shell_.settings.setVariable2(name);
}

// ---- the Directory Tree window

void FileManager::onTreeMove() {
  BuiltPath path = buildPath(tree_, tree_.currentIndex, driveLetter(), sink_);
  shell_.settings.setCurrentPath(path.text);
  enterPath(path.text, sink_);
  // A failed change still rereads, from wherever DOS then stands.
  if (!shell_.menu.singleWindowMode) {
    list_.pendingCursor.reset();
    refreshFiles();
  }
}

void FileManager::refresh() {
  drawTree();
  list_.pendingCursor.reset();
  refreshFiles();
}

void FileManager::treeCommand(core::WindowCommand command, uint8_t) {
  TreeContext context = treeContext();
  if (command == core::WindowCommand::Enter) {
    toggleExpansion(context, tree_.currentIndex);
    drawTree();
    return;
  }
  if (command != core::WindowCommand::Expand) return;
  expandSubtree(context);
  BuiltPath path = buildPath(tree_, tree_.currentIndex, driveLetter(), sink_);
  shell_.settings.setCurrentPath(path.text);
  enterPath(path.text, sink_);
  drawTree();
  if (!shell_.menu.singleWindowMode) {
    list_.pendingCursor.reset();
    refreshFiles();
  }
}

void FileManager::resetToDriveRoot(char drive, bool quiet) {
  TreeContext context = treeContext();
  std::string path;
  files::resetToDriveRoot(context, drive, path);
  shell_.settings.setCurrentPath(path);
  shell_.settings.setCurrentWindow(core::kDirectoryTreeWindow);
  if (quiet) return;
  drawTree();
  if (!shell_.menu.singleWindowMode) requestReread();
}

void FileManager::saveHomeTree() {
  files::saveHomeTree(tree_, shell_.settings.currentPath(), home_);
}

void FileManager::restoreHomeTree() {
  std::string path;
  if (!files::restoreHomeTree(home_, tree_, path)) return;
  shell_.settings.setCurrentPath(path);
  enterPath(path, sink_);
  drawTree();
  requestReread();
}

bool FileManager::visitHomeDirectory() {
  std::string path = shell_.settings.currentPath();
  const bool ok = files::visitHomeDirectory(homeVisit_, path, shell_.run.homeDir, sink_);
  shell_.settings.setCurrentPath(path);
  return ok;
}

bool FileManager::returnFromHomeDirectory() {
  std::string path;
  const bool ok = files::returnFromHomeDirectory(homeVisit_, path, sink_);
  shell_.settings.setCurrentPath(path);
  return ok;
}

void FileManager::keepFilesPosition() { list_.pendingCursor = ListPosition{list_.currentIndex, list_.cursorRow}; }

// ---- tools and file commands

bool FileManager::nextIteratedFile(bool inputIsCurrentFile) {
  return list_.nextIteratedFile(inputIsCurrentFile);
}

void FileManager::endIteration() { list_.endIteration(); }

bool FileManager::beginTaggedFiles() {
  moreTagged_ = false;
  if (list_.taggedCount == 0) return false;
  moreTagged_ = nextIteratedFile(true);
  return true;
}

bool FileManager::nextTaggedFile() {
  if (!moreTagged_) return false;
  moreTagged_ = nextIteratedFile(true);
  return true;
}

void FileManager::endTaggedFiles() {
  moreTagged_ = false;
  endIteration();
}

uint8_t FileManager::currentAttributes() {
  if (list_.iterating()) return list_.currentAttr;
  if (list_.currentIndex < 1 || list_.currentIndex > list_.count()) return 0;
  list_.completeAttributes(list_.currentIndex, list_.currentIndex);
  return list_.entries[list_.currentIndex - 1].attr;
}

void FileManager::forgetTags() {
  list_.tagOperation(FileList::TagOp::Untag, FileList::TagScope::All, sink_, true);
}

}  // namespace files
