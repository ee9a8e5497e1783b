// The Directory Tree window: moving the bar, opening and expanding directories, a new
// drive's tree and the home drive's tree kept aside.
#include "shell/files/file_manager.h"

#include "shell/core/main_screen.h"
#include "shell/files/current_path.h"

namespace files {

// Keeps the tree, the current path in the settings and the file list in step. Handlers change
// tree_ through free functions that work on this context, take the resulting path, store it and
// then redraw or reread. The path is stored and entered before the files are read, since the
// reading starts from the current directory. In single-window mode, moves, expansion and drive
// resets leave the file list alone.
TreeContext FileManager::treeContext() {
  return TreeContext{tree_, geometryOf(treeWindow()), driveLetter(), sink_, dosSubdirectoryReader(),
                     dosDirectoryIdentifier()};
}

void FileManager::drawTree() {
  core::drawWindow(shell_, treeWindow(), core::RedrawContents);
  core::drawHighlightBars(shell_, core::kDirectoryTreeWindow);
}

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

// Enter only opens or closes the bar's directory, so the path and the files stay as they are.
// Expand builds the path anew and rereads the files.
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
  // The qualifier is needed: inside the class the plain name finds this member function and hides
  // the free one.
  files::resetToDriveRoot(context, drive, path);
  shell_.settings.setCurrentPath(path);
  shell_.settings.setCurrentWindow(core::kDirectoryTreeWindow);
  // A quiet reset still changes the tree, the path and the current window; the caller has to see
  // to drawing and rereading.
  if (quiet) return;
  drawTree();
  if (!shell_.menu.singleWindowMode) requestReread();
}

void FileManager::saveHomeTree() { files::saveHomeTree(tree_, shell_.settings.currentPath(), home_); }

void FileManager::restoreHomeTree() {
  std::string path;
  // When nothing is restored, the path and the screen stay untouched.
  if (!files::restoreHomeTree(home_, tree_, path)) return;
  shell_.settings.setCurrentPath(path);
  enterPath(path, sink_);
  drawTree();
  requestReread();
}

}  // namespace files
