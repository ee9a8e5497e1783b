// The Files window: reading and drawing the list, its keys and menu commands, and the
// walk over the current or tagged files that tools and file commands use.
#include "shell/files/file_manager.h"

#include "platform/input/keys.h"
#include "shell/core/main_screen.h"

namespace files {

namespace {

// What a new listing changes under the windows: counts, sizes, free space, mask, path,
// order and the file label.
constexpr uint16_t kListingElements = core::RedrawFileCount | core::RedrawTotalSize | core::RedrawFreeSpace |
                                      core::RedrawMask | core::RedrawPath | core::RedrawOrder |
                                      core::RedrawFileMeaning | core::RedrawTaggedCount;
// Tagging changes neither the files listed nor their sizes, so the total, free space, path, mask
// and order stay unpainted.
constexpr uint16_t kTagElements = core::RedrawFileMeaning | core::RedrawTaggedCount;

// The letters are the keys of kOrderChoices. Zero means the command is not an order, and
// filesCommand then ignores it.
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

// The bars come last because drawing the list lines would paint over them.
void FileManager::drawFiles(uint16_t mask) {
  core::drawWindow(shell_, filesWindow(), mask);
  core::drawHighlightBars(shell_, core::kFilesWindow);
}

// Reads the current directory into the list and brings the tree node's marker up to date. The file
// window itself is not drawn here; refreshFiles does both.
void FileManager::readFileList() {
  // The first read after a start puts the bar where it was left.
  const bool startUp = firstRead_;
  if (firstRead_) {
    list_.pendingCursor = ListPosition{list_.currentIndex, list_.cursorRow};
    firstRead_ = false;
  }
  list_.read(sink_, geometryOf(filesWindow()), true);
  // The old marker is kept so that the tree line is rewritten only when the read changed it, for
  // example from "." to "+".
  const char markerBefore = tree_.node(tree_.currentIndex).marker;
  updateSubdirectoryMarker(tree_, list_.mask(), list_.subdirectoryFound);
  // The node's line changes in place, under the tree's bar (the first paint draws it anyway).
  if (!startUp && tree_.node(tree_.currentIndex).marker != markerBefore) {
    core::WindowRecord& t = treeWindow();
    shell_.video().write(t.cursorRow, t.left, tree_.lineText(tree_.currentIndex), shell_.colour(core::ColourItem::Entries));
    // The line was just written in the plain entry colour, so the bar has to be laid over it
    // again.
    core::highlightBar(shell_, t, true);
  }
}

// Returns the matching files without putting them in the list; loadFileList can do that
// afterwards. Directories are left out and serve only to set the marker. A failed scan gives
// nullopt and leaves the marker alone, while an empty vector means that no file matched.
std::optional<std::vector<FoundEntry>> FileManager::readEveryFile() {
  const std::string mask = text::trimRight(list_.mask());
  ScanResult scan = scanDirectory(mask, ScanKind::Unlimited, sink_);
  if (!scan.ok()) return std::nullopt;
  char subdirectoryFound = '-';
  std::vector<FoundEntry> found;
  for (FoundEntry& f : scan.entries) {
    if (f.attr & dos::kDirectory)
      subdirectoryFound = '+';
    else
      found.push_back(std::move(f));
  }
  updateSubdirectoryMarker(tree_, mask, subdirectoryFound);
  return found;
}

void FileManager::loadFileList(const std::vector<FoundEntry>& found) { list_.load(found, geometryOf(filesWindow())); }

void FileManager::refreshFiles() {
  readFileList();
  drawFiles(core::RedrawContents | kListingElements);
}

// Only asks for the read, which happens when the pending action is carried out. Both the kept
// position and the start-up position are dropped, as the old entry number means nothing under a
// new mask or order.
void FileManager::requestReread() {
  list_.pendingCursor.reset();
  firstRead_ = false;
  shell_.run.pendingAction = core::ActRefreshFiles;
}

bool FileManager::checkCurrentFile() {
  return list_.checkCurrentFile(shell_.menu.singleWindowMode, sink_);
}

// Tag, display and reread commands redraw at once; mask and order commands change their setting
// and leave the reading to requestReread.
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
      // The check comes first, so a refused entry such as a directory is never run. runCurrentFile
      // may be unset, and Enter then does no more than the check.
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

// The next read takes up this position. Call it after requestReread, which would clear it.
void FileManager::keepFilesPosition() { list_.pendingCursor = ListPosition{list_.currentIndex, list_.cursorRow}; }

// ---- the files tools and file commands act on

bool FileManager::nextIteratedFile(bool inputIsCurrentFile) {
  return list_.nextIteratedFile(inputIsCurrentFile);
}

void FileManager::endIteration() { list_.endIteration(); }

// False means nothing is tagged and the current file alone is meant. True does not promise a file:
// if every tagged file is gone, taggedLeft_ is false.
bool FileManager::beginTaggedFiles() {
  moreTagged_ = false;
  taggedLeft_ = true;
  if (list_.taggedCount == 0) return false;
  // The call steps onto a tagged file, and its result says whether another follows, so moreTagged_
  // runs one file ahead.
  moreTagged_ = nextIteratedFile(true);
  taggedLeft_ = skipGoneTaggedFiles();
  return true;
}

bool FileManager::nextTaggedFile() {
  if (!moreTagged_) return false;
  moreTagged_ = nextIteratedFile(true);
  return skipGoneTaggedFiles();
}

// Moves on from the current file until one is still there, with a message for each that is not.
// With ONE gone and THREE present it reports ONE, steps to THREE and returns true; if the last
// file is gone too, it returns false.
bool FileManager::skipGoneTaggedFiles() {
  while (!iteratedFileListed()) {
    sink_.message(withName(kDeleteFailed, text::trimRight(shell_.settings.currentFileName())));
    if (!moreTagged_) return false;
    moreTagged_ = nextIteratedFile(true);
  }
  return true;
}

void FileManager::endTaggedFiles() {
  moreTagged_ = false;
  endIteration();
}

// During a walk the attributes are those of the walked file, not of the entry under the bar.
// Otherwise an index outside 1 to count gives 0, and a valid one has its unread bits completed
// first, for that entry alone.
uint8_t FileManager::currentAttributes() {
  if (list_.iterating()) return list_.currentAttr;
  if (list_.currentIndex < 1 || list_.currentIndex > list_.count()) return 0;
  list_.completeAttributes(list_.currentIndex, list_.currentIndex);
  return list_.entries[list_.currentIndex - 1].attr;
}

// Unlike the tag commands, this draws nothing; the marks on the screen stay until the next redraw.
void FileManager::forgetTags() {
  list_.tagOperation(FileList::TagOp::Untag, FileList::TagScope::All, sink_, true);
}

}  // namespace files
