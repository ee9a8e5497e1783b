// Tree commands on the disk and the current path: toggle, subtree, drive root, home visit.
#include "shell/files/tree_commands.h"

#include <algorithm>

#include "shell/files/current_path.h"
#include "shell/files/directory_scan.h"

namespace files {

namespace {
// Ties the tree in memory to the directories on disk through a TreeContext, which carries the
// tree, drive, reader and full flag from call to call. toggleExpansion is the basic step: it hides
// a shown subtree or reads and inserts one level. expandSubtree repeats that step over the rows it
// brings in, and resetToDriveRoot applies it to a fresh root. The home visit works on the path
// alone, and its return needs the path kept by the visit before it.
constexpr std::string_view kTreeFull =
    "The directory tree is full. No more directories can be shown.";
}  // namespace

SubdirectoryReader dosSubdirectoryReader(MessageSink& sink) {
  // The sink is captured by reference and must outlive the returned reader. A failed scan leaves
  // `names` as it was.
  return [&sink](std::string_view directory, std::vector<std::string>& names) {
    ScanResult scan = scanDirectory(patternIn(directory, "*.*"), ScanKind::DirectoriesOnly, sink);
    if (!scan.ok()) return false;
    names.clear();
    for (FoundEntry& e : scan.entries) names.push_back(std::move(e.name));
    return true;
  };
}

bool toggleExpansion(TreeContext& context, size_t index) {
  DirectoryTree& tree = context.tree;
  if (tree.hasShownSubtree(index)) {
    tree.collapse(index);
    return true;
  }
  // Scanning by the node's own path, so a failed change of directory cannot put another
  // directory's children under it.
  BuiltPath path = buildPath(tree, index, context.driveLetter, context.sink);
  if (path.tooLong) return false;
  std::vector<std::string> names;
  if (!context.read(path.text, names)) {
    warnAccessFailed(path.text, context.sink);
    return false;
  }
  // Tested before the insert, so a directory's children go in together or not at all; a total of
  // exactly kMaxTreeNodes still fits. The flag set here also ends the walk in expandSubtree.
  if (tree.count() + names.size() > kMaxTreeNodes) {
    context.treeFull = true;
    context.sink.message(kTreeFull);
    return false;
  }
  tree.insertChildren(index, std::move(names), context.geometry);
  return true;
}

void expandSubtree(TreeContext& context) {
  DirectoryTree& tree = context.tree;
  const size_t start = tree.currentIndex;
  const int startLevel = tree.node(start).level();
  const uint8_t startRow = tree.cursorRow;
  context.sink.showBusy();
  context.treeFull = false;

  // A shown subtree collapses here; the walk below reads it all again from disk.
  toggleExpansion(context, start);
  // With no row below the start the loop would not run at all, so a start that was just collapsed
  // is read again here.
  if (start == tree.count()) toggleExpansion(context, start);

  size_t at = start;
  bool steppedBack = false;
  while (at < tree.count() && !context.treeFull) {
    ++at;
    if (tree.node(at).level() > startLevel) {
      tree.currentIndex = static_cast<uint16_t>(at);
      toggleExpansion(context, at);
      continue;
    }
    // The row after the subtree was reached, so step back and toggle once. If the start was just
    // collapsed, this is the start itself and its children now come in for the walk; the second
    // time, the walk is over.
    --at;
    if (steppedBack) break;
    steppedBack = true;
    toggleExpansion(context, at);
  }

  context.sink.hideBusy();
  tree.currentIndex = static_cast<uint16_t>(start);
  tree.cursorRow = startRow;
  const size_t shown = tree.subtreeEnd(start) - start;
  const int position = startRow - context.geometry.listFirstRow;
  // Example: first row 5, page size 18, bar on row 15, 10 rows below it. 10 + 10 is more than 16,
  // so the bar moves up to row 5 + 18 - 2 - 10 = 11. A subtree too long for the page puts it on
  // the first row.
  if (position + static_cast<int>(shown) > context.geometry.pageSize - 2) {
    const int row = std::max(context.geometry.listFirstRow,
                             context.geometry.listFirstRow + context.geometry.pageSize - 2 -
                                 static_cast<int>(shown));
    tree.cursorRow = static_cast<uint8_t>(std::min<int>(startRow, row));
  }
}

void resetToDriveRoot(TreeContext& context, char driveLetter, std::string& currentPath) {
  // Set before the toggle, which builds the root's path from this letter.
  context.driveLetter = driveLetter;
  currentPath = rootPath(driveLetter);
  enterPath(currentPath, context.sink);
  context.tree.resetToRoot(driveLetter, context.geometry);
  toggleExpansion(context, 1);
}

void updateSubdirectoryMarker(DirectoryTree& tree, std::string_view mask, char subdirectoryFound) {
  // For an all-blank mask npos + 1 wraps to 0, which leaves an empty text that fails the test
  // below.
  std::string_view m = mask.substr(0, mask.find_last_not_of(' ') + 1);
  if (m != "*.*" || tree.currentIndex <= 1 || tree.currentIndex > tree.count()) return;
  tree.node(tree.currentIndex).marker = subdirectoryFound == '+' ? '+' : '-';
}

bool visitHomeDirectory(HomeVisit& visit, std::string& currentPath, std::string_view homeDir,
                        MessageSink& sink) {
  visit.savedPath = currentPath;
  std::string home(homeDir);
  // The home directory ends in a backslash; only a root keeps it.
  if (home.size() > 3 && home.back() == '\\') home.pop_back();
  currentPath = home;
  return enterPath(currentPath, sink);
}

bool returnFromHomeDirectory(HomeVisit& visit, std::string& currentPath, MessageSink& sink) {
  currentPath = visit.savedPath;
  return enterPath(currentPath, sink);
}

}  // namespace files
