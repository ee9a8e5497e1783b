// The Directory menu's commands on the directory under the tree's bar: new, rename,
// remove files, empty and kill.
#include "shell/files/directory_operations.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/input/keys.h"
#include "platform/screen/display.h"
#include "platform/text/trim.h"
#include "shell/core/message_box.h"
#include "shell/files/current_path.h"
#include "shell/files/directory_scan.h"
#include "shell/files/file_manager.h"

namespace files {

namespace {

constexpr std::string_view kNotInDirectoryWindow = "You must be in directory window to perform this operation.";
constexpr std::string_view kNewPrompt = "Enter name of subdirectory to be created:";
constexpr std::string_view kNewTooLong =
    "Requested directory not created because it would result in too long a pathname!";
constexpr std::string_view kNotCreated = "Subdirectory not created (may already exist).";
constexpr std::string_view kRenamePrompt = "New name for directory:";
constexpr std::string_view kRenameDirectoryFailed =
    "Rename of directory failed (perhaps you supplied a name already being used).";
constexpr std::string_view kNotEmpty =
    "WARNING!! Directory is not empty. If you proceed its contents will be lost! Proceed?";
constexpr std::string_view kKillFailed =
    "Operation could not be completed. However, some of the directory'contents may have been removed.";
constexpr std::string_view kRootNotRemovable = "The root directory of a drive can not be copied or removed!";

std::string currentPath(core::Shell& shell) { return std::string(text::trim(shell.settings.currentPath())); }

char driveOf(std::string_view path) { return path.empty() ? 'C' : char(dos::upperCase(uint8_t(path[0]))); }

// The node becomes the tree's current one (the bar is the window record's).
void makeCurrent(FileManager& files, size_t index) {
  files.tree().currentIndex = uint16_t(index);
}

// Whether the path is the directory itself or lies below it (the tree guarantees it; a
// walk that deletes checks it anyway before it enters a directory).
bool withinDirectory(std::string_view path, std::string_view directory) {
  if (path.size() < directory.size()) return false;
  for (size_t i = 0; i < directory.size(); ++i)
    if (dos::upperCase(uint8_t(path[i])) != dos::upperCase(uint8_t(directory[i]))) return false;
  return path.size() == directory.size() || directory.back() == '\\' || path[directory.size()] == '\\';
}

// Where the host really keeps them: a host link among the subdirectories may lead out of
// the directory, and what lies there is not the walk's to delete.
bool reallyWithin(std::string_view path, std::string_view directory) {
  std::string hostPath, hostDirectory;
  if (dos::hostPath(path, hostPath) != dos::Error::None || dos::hostPath(directory, hostDirectory) != dos::Error::None)
    return false;
  std::error_code e1, e2;
  const std::filesystem::path p = std::filesystem::canonical(hostPath, e1);
  const std::filesystem::path d = std::filesystem::canonical(hostDirectory, e2);
  if (e1 || e2) return false;
  return std::mismatch(d.begin(), d.end(), p.begin(), p.end()).first == d.end();
}

// The node under the bar as the current path, entered, and both windows drawn again.
void enterAndRefresh(core::Shell& shell, FileManager& files) {
  ShellSink sink(shell);
  const BuiltPath path = buildPath(files.tree(), files.tree().currentIndex, driveOf(currentPath(shell)), sink);
  shell.settings.setCurrentPath(path.text);
  enterPath(path.text, sink);
  files.refresh();
}

// Takes the node's directory away on disk and from the tree: the node before it becomes
// current. False when DOS refused (the directory still holds entries, or is gone). A host
// link goes as the link alone: what it points to is not the tree's.
bool removeNode(FileManager& files, size_t index, std::string_view path, bool link = false) {
  if (dos::changeDirectory(parentPath(path)) != dos::Error::None) return false;
  if (link) {
    const std::string name(path.substr(path.rfind('\\') + 1));
    auto forGood = [&files, &name](const std::string&, dos::TrashRefusal why) {
      return files.operations().askForGood(name, why);
    };
    if (dos::removeTree(path, dos::TreeDelete::IntoTrash, forGood) != dos::Error::None) return false;
  } else if (dos::removeDirectory(path) != dos::Error::None) {
    return false;
  }
  makeCurrent(files, index);
  files.tree().removeCurrent(files.treeContext().geometry);
  return true;
}

// The files of the directory just entered (under the mask), all of them: a list as the
// Files window holds at a time, each tagged and deleted with the delete's questions and
// checks. False when the user stopped it.
bool deleteEveryFile(core::Shell& shell, FileManager& files) {
  const std::optional<std::vector<FoundEntry>> found = files.readEveryFile();
  if (!found) return false;
  ShellSink sink(shell);
  for (size_t from = 0; from < found->size(); from += kMaxListedEntries) {
    const size_t to = std::min(found->size(), from + kMaxListedEntries);
    files.loadFileList(std::vector<FoundEntry>(found->begin() + ptrdiff_t(from), found->begin() + ptrdiff_t(to)));
    files.list().tagOperation(FileList::TagOp::Tag, FileList::TagScope::All, sink, true);
    if (files.list().taggedCount == 0) continue;
    shell.box.lastAnswerShift = 0;
    if (!files.operations().deleteLoop()) return false;
  }
  return true;
}

// From the last node of the expanded subtree back to the directory itself, so that every
// subdirectory comes before its parent: its files (under the mask) deleted and, unless
// the directories stay, the emptied directory removed. Ends at the first refusal.
void removalWalk(core::Shell& shell, FileManager& files, Removal removal, const std::string& directory) {
  DirectoryTree& tree = files.tree();
  ShellSink sink(shell);
  const size_t start = tree.currentIndex;
  const char drive = driveOf(directory);
  // The host links below the directory, each with its shown subtree: what lies past a link
  // is not the directory's, and the link itself goes as a link.
  struct Range {
    size_t link, last;
  };
  std::vector<Range> links;
  for (size_t i = start + 1; i <= tree.subtreeEnd(start); ++i) {
    const BuiltPath p = buildPath(tree, i, drive, sink);
    if (p.tooLong || !isHostLink(p.text)) continue;
    links.push_back({i, tree.subtreeEnd(i)});
    i = links.back().last;
  }
  size_t at = tree.subtreeEnd(start);
  for (;;) {
    makeCurrent(files, at);
    const auto link =
        std::find_if(links.begin(), links.end(), [at](const Range& r) { return r.link <= at && at <= r.last; });
    if (link != links.end()) {
      if (at != link->link || removal == Removal::Files) {
        --at;
        continue;
      }
      if (!removeNode(files, at, buildPath(tree, at, drive, sink).text, true)) return;
      at = tree.currentIndex;
      continue;
    }
    const BuiltPath path = buildPath(tree, at, drive, sink);
    // A path that did not fit or could not be entered would leave DOS in another
    // directory, whose files must not be the ones deleted.
    if (path.tooLong || !withinDirectory(path.text, directory) || !reallyWithin(path.text, directory) ||
        !enterPath(path.text, sink))
      return;
    shell.settings.setCurrentPath(path.text);
    if (!deleteEveryFile(shell, files)) return;
    if (at == start) return;
    if (removal == Removal::Files) {
      --at;
      continue;
    }
    if (!removeNode(files, at, path.text)) return;
    at = tree.currentIndex;
  }
}

}  // namespace

std::string parentPath(std::string_view path) {
  const size_t sep = path.rfind('\\');
  if (sep == std::string_view::npos) return std::string(path);
  return std::string(path.substr(0, sep <= 2 ? sep + 1 : sep));
}

bool inDirectoryWindow(core::Shell& shell) {
  if (shell.settings.currentWindow() == core::kDirectoryTreeWindow) return true;
  core::messageBox(shell, core::MbContinue, kNotInDirectoryWindow);
  return false;
}

// ---- new

void newDirectory(core::Shell& shell, FileManager& files) {
  if (!inDirectoryWindow(shell)) return;
  std::string name;
  if (core::messageBoxInput(shell, core::MbNameInput, kNewPrompt, name, dos::kNameWidth) == input::key::Esc) return;
  name = std::string(text::trim(name));
  const std::string path = currentPath(shell);
  if (path.size() + name.size() > kMaxCreatedPath) {
    core::messageBox(shell, core::MbContinue, kNewTooLong);
    return;
  }
  if (name.empty() || dos::makeDirectory(patternIn(path, name)) != dos::Error::None) {
    core::messageBox(shell, core::MbContinue, kNotCreated);
    return;
  }
  // Twice: a shown subtree is read again with the new directory in its sorted place, and
  // a collapsed node stays collapsed.
  TreeContext context = files.treeContext();
  const size_t index = files.tree().currentIndex;
  toggleExpansion(context, index);
  toggleExpansion(context, index);
  enterAndRefresh(shell, files);
}

// ---- rename

void renameDirectory(core::Shell& shell, FileManager& files) {
  if (!inDirectoryWindow(shell)) return;
  ShellSink sink(shell);
  const std::string path = currentPath(shell);
  const std::string parent = parentPath(path);
  // The root has no parent to rename it in.
  if (files.tree().currentIndex <= 1 || dos::changeDirectory(parent) != dos::Error::None) {
    core::messageBox(shell, core::MbContinue, kRenameDirectoryFailed);
    enterPath(path, sink);
    return;
  }
  std::string name;
  if (core::messageBoxInput(shell, core::MbNameInput, kRenamePrompt, name, dos::kNameWidth) == input::key::Esc) {
    enterPath(path, sink);
    return;
  }
  const std::string renamed = patternIn(parent, text::trim(name));
  if (text::trim(name).empty() || dos::rename(path, renamed) != dos::Error::None) {
    core::messageBox(shell, core::MbContinue, kRenameDirectoryFailed);
    enterPath(path, sink);
    return;
  }
  (void)dos::changeDirectory(renamed);
  // The name as DOS now shows it (upper case, cut to 8.3 as DOS cuts it).
  std::string shown;
  if (dos::fullPath(renamed, shown) != dos::Error::None) shown = renamed;
  shown = shown.substr(shown.rfind('\\') + 1);
  std::transform(shown.begin(), shown.end(), shown.begin(), [](char c) { return char(dos::upperCase(uint8_t(c))); });
  files.tree().renameCurrent(shown);
  const BuiltPath built = buildPath(files.tree(), files.tree().currentIndex, driveOf(path), sink);
  shell.settings.setCurrentPath(built.text);
  files.drawTree();
  shell.run.pendingAction = core::ActRedrawAll;
  if (!enterPath(built.text, sink)) {
    shell.run.pendingAction = core::ActNone;
    files.refresh();
  }
}

// ---- remove files, empty and kill

void removeDirectoryContents(core::Shell& shell, FileManager& files, Removal removal) {
  if (!inDirectoryWindow(shell)) return;
  const std::string directory = currentPath(shell);
  const size_t start = files.tree().currentIndex;
  // A drive's root is never removed, whatever it holds.
  if (removal == Removal::Kill && start == 1) {
    core::messageBox(shell, core::MbContinue, kRootNotRemovable);
    return;
  }
  ShellSink sink(shell);
  // A link is not the directory it leads to: kill takes the link away, and nothing is
  // emptied through it.
  if (isHostLink(directory)) {
    if (removal != Removal::Kill) return;
    files.operations().resetAnswers();
    if (!removeNode(files, start, directory, true)) core::messageBox(shell, core::MbContinue, kKillFailed);
    enterAndRefresh(shell, files);
    return;
  }
  // The list of the directory itself, under the mask, decides whether to ask.
  if (!enterPath(directory, sink)) return;
  files.readFileList();
  if (files.list().count() > 0) {
    screen::bell();
    if (core::messageBox(shell, core::MbEsc, kNotEmpty) == input::key::Esc) {
      files.refresh();
      return;
    }
    files.operations().resetAnswers();
    core::showBusy(shell);
    const uint8_t row = files.tree().cursorRow;
    TreeContext context = files.treeContext();
    expandSubtree(context);
    core::showBusy(shell);  // the expansion took its own indicator down
    removalWalk(shell, files, removal, directory);
    // Back on the directory; no lower than the nodes above it allow.
    DirectoryTree& tree = files.tree();
    tree.currentIndex = uint16_t(start);
    tree.cursorRow = uint8_t(std::min<int>(row, context.geometry.listFirstRow + int(start) - 1));
    core::hideBusy(shell);
  } else if (removal != Removal::Kill) {
    return;
  }
  if (removal == Removal::Kill && !removeNode(files, start, directory))
    core::messageBox(shell, core::MbContinue, kKillFailed);
  enterAndRefresh(shell, files);
}

}  // namespace files
