// Copy and move: the destination choice in the directory window, the target prompt and the
// per-file loop with its questions.
#include <cctype>

#include "platform/dos/dos.h"
#include "platform/input/keys.h"
#include "platform/text/trim.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/files/current_path.h"
#include "shell/files/drives.h"
#include "shell/files/file_manager.h"
#include "shell/files/file_operations.h"

namespace files {

namespace {

// Lets the user pick a destination in the directory window, then copies or moves the files there.
// startChoice borrows the window, tree, current path and a colour, keeping the originals in
// choice_; endDestinationChoice gives them back through finishChoice and passes the chosen path
// either to the tree-copy callback or to a prompt for the target text. copyFiles then walks the
// file list's iteration and takes each file through its checks, questions, copy and, for a move,
// deletion. somethingDone_ carries the outcome to the end, where it helps decide between a reread
// and merely dropping the tags.
constexpr std::string_view kCopyOne = "COPY file to:             (include new file name at end of path name - wildcards okay)";
constexpr std::string_view kCopyTagged = "COPY all tagged files to: (include new file names at end of path name - wildcards okay)";
constexpr size_t kTargetLength = 65;
constexpr uint8_t kProtectedBits = dos::kReadOnly | dos::kHidden | dos::kSystem;

// Compares without regard to case after dropping one trailing dot from each side, so "README."
// equals "readme".
bool sameName(std::string_view a, std::string_view b) {
  // "NAME." is DOS's spelling of NAME.
  if (!a.empty() && a.back() == '.') a.remove_suffix(1);
  if (!b.empty() && b.back() == '.') b.remove_suffix(1);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (dos::upperCase(uint8_t(a[i])) != dos::upperCase(uint8_t(b[i]))) return false;
  return true;
}

// The name part of a target path.
std::string_view namePart(std::string_view path) {
  // The colon counts as a separator too, so "A:NOTES.TXT" gives NOTES.TXT; a path that ends in a
  // separator gives an empty name.
  const size_t sep = path.find_last_of("\\:");
  return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

// Whether the two names lead to one host file (a link to it, say).
bool sameFile(std::string_view a, std::string_view b) {
  // An identity that cannot be read counts as a different file, so both must be known before a
  // copy is refused.
  dos::HostIdentity ia, ib;
  return dos::entryIdentity(a, ia) == dos::Error::None && dos::entryIdentity(b, ib) == dos::Error::None && ia == ib;
}

bool fileExists(std::string_view path) {
  dos::Handle h = -1;
  if (dos::open(path, dos::Access::Read, h) != dos::Error::None) return false;
  (void)dos::close(h);
  return true;
}

}  // namespace

// ---- the destination choice

void FileOperations::copyOrMove(Mode mode) {
  // A second start while a choice is running would save the borrowed window, path and colour over
  // the real ones.
  if (choice_.running || !files_.checkCurrentFile()) return;
  shell_.run.pendingAction = core::ActRedrawAll;
  startChoice(mode);
}

void FileOperations::startTreeCopyChoice(std::function<void(std::optional<std::string>)> handOver) {
  if (choice_.running) return;
  shell_.run.pendingAction = core::ActRedrawAll;
  startChoice(Mode::Copy);
  // Set only after startChoice, which clears the callback left from an earlier choice.
  choice_.treeCopy = std::move(handOver);
}

void FileOperations::startChoice(Mode mode) {
  core::SettingsBlock& s = shell_.settings;
  choice_.running = true;
  choice_.mode = mode;
  choice_.treeCopy = nullptr;
  shell_.menu.singleWindowMode = true;
  // Read before the directory window becomes current; afterwards the window to return to would be
  // lost.
  choice_.previousWindow = s.currentWindow();
  s.setCurrentWindow(core::kDirectoryTreeWindow);
  choice_.treeWindow = shell_.window(core::kDirectoryTreeWindow);
  choice_.sourcePath = s.currentPath();
  choice_.area = core::savePopupArea(shell_, screen::Rect{3, 29, shell_.layout.mainRow(21), 46});
  choice_.tree = files_.tree();
  // The entries are drawn in the copy window's colour during the choice, so the user's own colour
  // is kept for finishChoice.
  choice_.entriesColour = s.colour(core::ColourItem::Entries);
  s.setColour(core::ColourItem::Entries, s.colour(core::ColourItem::CopyMoveWindow));
  std::string& title = shell_.menu.texts[core::kCopyToMenu];
  // The menu text keeps the word from the last run, so it is written every time. Both words have
  // four letters, which leaves the rest of the title in its columns.
  if (title.size() >= 4) title.replace(0, 4, mode == Mode::Move ? "Move" : "Copy");
  core::selectMenu(shell_, core::kCopyToMenu);
}

std::string FileOperations::finishChoice() {
  core::SettingsBlock& s = shell_.settings;
  shell_.menu.singleWindowMode = false;
  s.setCurrentWindow(choice_.previousWindow);
  core::restorePopupArea(shell_, choice_.area);
  files_.tree() = choice_.tree;
  choice_.tree = DirectoryTree();
  shell_.window(core::kDirectoryTreeWindow) = choice_.treeWindow;
  // The chosen path is still the current one here and has to be taken before the source path
  // replaces it.
  std::string chosen = s.currentPath();
  s.setCurrentPath(choice_.sourcePath);
  s.setColour(core::ColourItem::Entries, choice_.entriesColour);
  core::selectMenu(shell_, core::kMainMenu);
  choice_.running = false;
  return chosen;
}

void FileOperations::endDestinationChoice(core::FileCommand how) {
  using core::FileCommand;
  if (!choice_.running) return;
  core::SettingsBlock& s = shell_.settings;
  // Keys typed quickly leave the bar's last move owed: the node under the bar is the
  // chosen one, and %t, a bookmark or a root replace it.
  bool& owed = shell_.menu.moveOwed[core::kDirectoryTreeWindow - 1];
  if (owed) {
    owed = false;
    files_.onTreeMove();
  }
  switch (how) {
    case FileCommand::DestinationTarget: s.setCurrentPath(text::trimRight(s.targetDirectory())); break;
    case FileCommand::DestinationBookmark: {
      std::optional<std::string> path = bookmarkDestination ? bookmarkDestination() : std::nullopt;
      if (!path) return;  // Esc or an unset slot: the choice goes on
      s.setCurrentPath(*path);
      break;
    }
    case FileCommand::DestinationRoot: {
      // Leaving early here, on Esc or on a key that is no letter keeps choice_.running set, so the
      // user is still choosing.
      if (!drivePrompt) return;
      const uint16_t key = drivePrompt();
      if (key == input::key::Esc) return;
      // Codes above 0xFF are sorted out first because isalpha is defined only for unsigned char
      // values and EOF.
      if (key > 0xFF || !std::isalpha(key)) {
        core::messageBox(shell_, core::MbContinue, kDriveNotFound);
        return;
      }
      s.setCurrentPath(std::string(1, char(std::toupper(key))) + ":\\");
      break;
    }
    default: break;
  }
  const bool escaped = how == FileCommand::EndDestinationChoice;
  const Mode mode = choice_.mode;
  // Taken out of choice_ before it is called, so that a choice started by the callback cannot
  // clear the function while it runs.
  auto treeCopy = std::move(choice_.treeCopy);
  choice_.treeCopy = nullptr;
  somethingDone_ = false;
  std::string destination = finishChoice();
  // finishChoice has put the source path back, so this is the directory the files come from.
  const std::string source = s.currentPath();
  if (treeCopy) {
    treeCopy(escaped ? std::nullopt : std::optional<std::string>(destination));
    return;
  }

  bool go = !escaped;
  std::string targetText;
  if (go) {
    targetText = text::trimRight(destination);
    // "C:\DOCS" becomes "C:\DOCS\*.*", while the root "C:\" already ends in a backslash and gets
    // no second one.
    if (targetText.empty() || targetText.back() != '\\') targetText += '\\';
    targetText += "*.*";
    std::string prompt(files_.list().taggedCount > 0 ? kCopyTagged : kCopyOne);
    if (mode == Mode::Move) prompt.replace(0, 4, "MOVE");
    go = core::messageBoxInput(shell_, core::MbNameInput, prompt, targetText, kTargetLength) != input::key::Esc;
  }
  replaceAll_ = false;
  warnAll_ = false;
  ShellSink sink(shell_);
  // enterPath stands first so that the source directory is entered again even after Esc; with the
  // operands swapped, a cancelled choice would skip it.
  if (enterPath(source, sink) && go) {
    copyFiles(mode, source, targetText);
    return;
  }
  if (files_.list().taggedCount > 0) untagAll();
}

// ---- the per-file loop

void FileOperations::copyFiles(Mode mode, const std::string& sourcePath, const std::string& targetText) {
  core::showBusy(shell_);
  clearDiskError();
  const std::optional<size_t> offset = nameOffsetInSource(targetText, sourcePath);
  // Returns true when the run stops after this file.
  auto one = [&](const std::string& name, uint8_t attr) {
    const std::string target = targetName(name, targetText);
    // With an offset, a target whose name equals the source name is passed over without a message.
    // The min keeps substr from throwing when the target is shorter than the offset.
    if (offset && sameName(std::string_view(target).substr(std::min(*offset, target.size())), name)) return false;
    if (!files_.iteratedFileListed()) {
      core::messageBoxSkip(shell_, core::MbEsc | core::MbNoEnter, withName(kDeleteFailed, name));
      return runStopped();
    }
    // A refusal skips only this file; runStopped then decides whether the rest go on.
    if (mode == Mode::Move && !warnAll_ && (attr & kProtectedBits) && !askContinue(kProtectedFile, name, warnAll_))
      return runStopped();
    // Has to come before the replace question and the copy: writing a file onto itself could
    // destroy its contents, and a move would then delete what is left.
    if (sameFile(name, target)) {
      core::messageBoxSkip(shell_, core::MbEsc | core::MbNoEnter, withName(kOntoItself, name));
      return runStopped();
    }
    if (!replaceAll_ && fileExists(target) && !askContinue(kReplaceFile, name, replaceAll_)) return runStopped();
    // A name that came from the source ("*.*") keeps the source's host name; a name typed
    // is a new 8.3 one.
    const dos::TargetName naming =
        sameName(namePart(target), name) ? dos::TargetName::FromSource : dos::TargetName::AsGiven;
    // A disk error answered Cancel fails the copy: a move must not then lose the source.
    if (dos::copyFile(name, target, naming) != dos::Error::None || shell_.run.criticalErrorState != core::CriticalErrorState::None) {
      core::messageBoxSkip(shell_, core::MbEsc | core::MbNoEnter, withName(kCopyFailed, name));
      return runStopped();
    }
    // Set before the source is deleted, so a move whose deletion fails still leads to a reread.
    somethingDone_ = true;
    // A host that keeps no hidden or system bits still gets read-only and archive.
    if (dos::setAttributes(target, attr) != dos::Error::None)
      (void)dos::setAttributes(target, uint8_t(attr & (dos::kReadOnly | dos::kArchive)));
    if (mode == Mode::Move) {
      // DOS refuses to delete a read-only file, so the attribute is cleared first; the target
      // already has its own copy of the bits.
      if (attr & dos::kReadOnly) (void)dos::setAttributes(name, 0);
      if (dos::deleteFileForReal(name) != dos::Error::None &&
          core::messageBox(shell_, core::MbEsc, withName(kDeleteFailed, name)) == input::key::Esc)
        return true;
    }
    return runStopped();
  };
  bool more = true;
  while (more) {
    // The result only tells whether another call is due, so the file just yielded is handled even
    // when it is false: three tagged files give true, true, false.
    more = files_.nextIteratedFile(true);
    const std::string name = text::trimRight(shell_.settings.currentFileName());
    if (name.empty()) break;
    if (one(name, uint8_t(files_.currentAttributes() & ~dos::kDirectory))) break;
  }
  // Reached after a stopped run too, since the current file name from before the loop must come
  // back.
  files_.endIteration();
  core::hideBusy(shell_);
  // The source directory changes only when files were added to it or moved out of it; otherwise
  // the list still holds and only the tags need clearing.
  if (somethingDone_ && (offset || mode == Mode::Move))
    files_.requestReread();
  else if (files_.list().taggedCount > 0)
    untagAll();
}

}  // namespace files
