// The tree copy: the directory under the tree's bar and its subdirectories, with or
// without their files, into a destination chosen as the copy command chooses one.
#include "shell/files/tree_copy.h"

#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/input/keys.h"
#include "platform/text/letter_case.h"
#include "platform/text/trim.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/core/message_box.h"
#include "shell/files/current_path.h"
#include "shell/files/directory_operations.h"
#include "shell/files/directory_scan.h"
#include "shell/files/file_entry.h"
#include "shell/files/file_order.h"
#include "shell/files/tree_commands.h"
#include "shell/files/file_manager.h"

namespace files {

namespace {

constexpr std::string_view kFirstCopy =
    "Since its your first time copying directories, do you wish to the read related info in the manual? Y or N...";
constexpr std::string_view kTooLong =
    "An attempt to create a directory failed because its pathname was too long. Copy not completed.";
constexpr std::string_view kNamePrompt =
    "About to copy %d to directory                                You may edit the new directory name "
    "(blank=content-only copy)";
// Where the destination goes in the prompt: the second line of the box.
constexpr size_t kDestinationAt = 31;
constexpr size_t kDestinationWidth = 29;
constexpr std::string_view kDirectoryExists =
    "Copy aborted midway due to attempt to create a directory that already exists.";
constexpr std::string_view kFileExists = "Copy aborted midway due to attempt to overwrite existing file(s).";
constexpr std::string_view kAborted = "Copy of directory was aborted (perhaps due to insufficient disk space)";

char driveOf(std::string_view path) { return path.empty() ? 'C' : char(dos::upperCase(uint8_t(path[0]))); }

// Any error counts as absent, not just a missing file.
bool exists(std::string_view path) {
  uint8_t attr = 0;
  return dos::getAttributes(path, attr) == dos::Error::None;
}

// One directory's part of the copy; the message of a stop, or nothing.
struct Copier {
  core::Shell& shell;
  FileManager& files;
  std::string target;       // the source directory's copy: destination or destination\NAME
  size_t counted = 0;       // its counted length
  std::string sourceBase;   // the source path, a root without its backslash
  bool contentOnly = false;
  bool nameFromSource = false;  // the source's own name kept at the prompt

  std::optional<std::string_view> createDirectory(bool isSource, std::string_view path, std::string& created) {
    if (isSource) {
      created = target;
      if (contentOnly) return std::nullopt;
    } else {
      const std::string_view relative = path.substr(sourceBase.size());
      if (counted + relative.size() > kMaxCreatedPath) return kTooLong;
      created = target + std::string(relative);
    }
    // A directory named after its source keeps the source's host name.
    const dos::Error e =
        !isSource || nameFromSource ? dos::makeDirectoryAs(created, path) : dos::makeDirectory(created);
    if (e == dos::Error::None) return std::nullopt;
    return e == dos::Error::PathNotFound || e == dos::Error::AccessDenied ? kDirectoryExists : kAborted;
  }

  // The files of the directory just entered (under the mask), into the created one: all
  // of them, in the list's order, however many more than a file window shows.
  std::optional<std::string_view> copyFiles(const std::string& created) {
    const std::optional<std::vector<FoundEntry>> every = files.readEveryFile();
    if (!every) return kAborted;
    std::vector<FileEntry> found;
    for (const FoundEntry& f : *every) found.push_back(makeFileEntry(f));
    sortEntries(found.data(), found.data() + found.size(), files.list().order());
    for (const FileEntry& e : found) {
      const std::string name = e.fileName();
      const std::string to = patternIn(created, name);
      if (exists(to)) return kFileExists;
      if (dos::copyFile(name, to, dos::TargetName::FromSource) != dos::Error::None || shell.run.criticalErrorState != core::CriticalErrorState::None)
        return kAborted;
    }
    return std::nullopt;
  }
};

void endTreeCopy(core::Shell& shell, FileManager& files, size_t source, uint8_t row) {
  files.tree().currentIndex = uint16_t(source);
  files.tree().cursorRow = row;
  ShellSink sink(shell);
  const BuiltPath path = buildPath(files.tree(), source, driveOf(shell.settings.currentPath()), sink);
  shell.settings.setCurrentPath(path.text);
  enterPath(path.text, sink);
  core::selectMenu(shell, shell.settings.menuFrozen(core::kDirectoryMenu) ? core::kDirectoryMenu : core::kMainMenu);
  files.refresh();
}

}  // namespace

std::string shownDestination(std::string_view destination) {
  if (destination.size() <= 28) return std::string(destination);
  // A path of 30 characters becomes "*" and its last 27, which is 28 in all.
  return "*" + std::string(destination.substr(destination.size() - 27));
}

void startTreeCopy(core::Shell& shell, FileManager& files, TreeCopyMode mode) {
  if (shell.settings.firstTreeCopy()) {
    // Cleared before the answer is known, so Esc and Y use up the question too. N alone goes on to
    // the copy; keys other than these three ask again.
    shell.settings.setFirstTreeCopy(false);
    for (;;) {
      const uint16_t k = core::messageBox(shell, core::MbEsc | core::MbAnyKey | core::MbNoEnter, kFirstCopy);
      if (k == input::key::Esc) return;
      if (k == 'Y') {
        if (files.openTreeCopyHelp) files.openTreeCopyHelp();
        return;
      }
      if (k == 'N') break;
    }
  }
  // The callback holds the shell and the file manager by reference, so both must still exist when
  // the choice ends; the mode is copied.
  files.operations().startTreeCopyChoice([&shell, &files, mode](std::optional<std::string> destination) {
    finishTreeCopy(shell, files, mode, destination);
  });
}

void finishTreeCopy(core::Shell& shell, FileManager& files, TreeCopyMode mode,
                    const std::optional<std::string>& destination) {
  const size_t source = files.tree().currentIndex;
  const uint8_t row = files.tree().cursorRow;
  if (!destination) {
    endTreeCopy(shell, files, source, row);
    return;
  }
  const std::string sourcePath = text::trimRight(shell.settings.currentPath());
  Copier copier{shell, files};
  copier.sourceBase = sourcePath.size() == 3 ? sourcePath.substr(0, 2) : sourcePath;
  std::string chosen = text::trimRight(*destination);
  copier.counted = chosen.size();
  if (!chosen.empty() && chosen.back() == '\\') chosen.pop_back();
  // The source's own name part: "\NAME", or the backslash alone for a root.
  const std::string ownName = sourcePath.substr(std::min(sourcePath.size(), sourcePath.rfind('\\')));
  if (copier.counted + ownName.size() > kMaxCreatedPath) {
    core::messageBox(shell, core::MbContinue, kTooLong);
    endTreeCopy(shell, files, source, row);
    return;
  }
  std::string prompt(kNamePrompt);
  const std::string shown = shownDestination(chosen.size() == 2 ? chosen + "\\" : chosen);
  prompt.replace(kDestinationAt, std::min(shown.size(), kDestinationWidth), shown.substr(0, kDestinationWidth));
  std::string name = ownName.empty() ? std::string() : ownName.substr(1);
  if (core::messageBoxInput(shell, core::MbNameInput, prompt, name, dos::kNameWidth) == input::key::Esc) {
    endTreeCopy(shell, files, source, row);
    return;
  }
  copier.contentOnly = name.empty();
  copier.nameFromSource = ownName.size() > 1 && text::equalsNoCase(text::trimRight(name), ownName.substr(1));
  copier.target = copier.contentOnly ? chosen : chosen + "\\" + name;
  copier.counted += name.size();

  core::showBusy(shell);
  if (shell.run.criticalErrorState == core::CriticalErrorState::DiskErrorCancelled)
    shell.run.criticalErrorState = core::CriticalErrorState::None;
  TreeContext context = files.treeContext();
  DirectoryTree& tree = files.tree();
  uint8_t shownRow = row;
  if (mode.fullTree) {
    expandSubtree(context);
    core::showBusy(shell);  // the expansion took its own indicator down
    shownRow = tree.cursorRow;  // moved up so that the subtree can be seen
  }
  const size_t last = tree.subtreeEnd(source);
  const char drive = driveOf(sourcePath);
  ShellSink sink(shell);
  std::optional<std::string_view> stop;
  for (size_t at = source; at <= last && !stop; ++at) {
    tree.currentIndex = uint16_t(at);
    const BuiltPath path = buildPath(tree, at, drive, sink);
    // A directory not entered would copy the files of another.
    if (path.tooLong || !enterPath(path.text, sink)) break;
    shell.settings.setCurrentPath(path.text);
    std::string created;
    stop = copier.createDirectory(at == source, path.text, created);
    if (!stop && mode.withFiles) stop = copier.copyFiles(created);
  }
  if (stop) core::messageBox(shell, core::MbContinue, *stop);
  core::hideBusy(shell);
  endTreeCopy(shell, files, source, shownRow);
}

}  // namespace files
