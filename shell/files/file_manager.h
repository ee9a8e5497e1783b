// The file manager inside the shell: the Directory Tree and Files windows' hooks, and the
// current path, current file, mask, order and tagged files that the rest of the shell reads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/trim.h"
#include "shell/core/shell.h"
#include "shell/files/directory_scan.h"
#include "shell/files/directory_tree.h"
#include "shell/files/file_list.h"
#include "shell/files/file_operations.h"
#include "shell/files/home_tree.h"
#include "shell/files/message_sink.h"
#include "shell/files/tree_commands.h"

namespace files {

// Messages through the shell's message box (Continue only), the name prompt, busy.
class ShellSink : public MessageSink {
 public:
  explicit ShellSink(core::Shell& shell) : shell_(shell) {}
  void message(std::string_view text) override;
  bool messageOrEsc(std::string_view text) override;
  std::optional<std::string> askName(std::string_view prompt, std::string_view initial,
                                     size_t length) override;
  void showBusy() override;
  void hideBusy() override;

 private:
  core::Shell& shell_;
};

class FileManager;
template <class Side>
void connectToolSide(FileManager& files, core::Shell& shell, Side& side);

// The window records hold the bars and the settings block holds the path, mask, order,
// display mode and current file name; the tree and the list read and write them there.
class FileManager {
 public:
  explicit FileManager(core::Shell& shell);
  // Installs itself at once: the shell's hooks, the tool engine's file side and how Enter
  // runs a file (the shell program's state holds one such member after its Shell).
  template <class Side>
  FileManager(core::Shell& shell, Side& toolSide, std::function<void()> runFile) : FileManager(shell) {
    install();
    connectToolSide(*this, shell, toolSide);
    runCurrentFile = std::move(runFile);
  }
  ~FileManager();
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  // Plugs the hooks into the shell's file-manager hooks and windows 3 and 4.
  void install();

  // ---- start-up and exit
  void loadTree(const std::vector<uint8_t>& block);
  std::vector<uint8_t> saveTree();
  bool enterCurrentPath();
  void rebuildTree();
  // The quit command keeps no home tree for the next start.
  void dropHomeTree() { home_.saved = false; }

  // ---- the Files window
  // Reads the current directory into the list (the first read after a start keeps the
  // saved bar) and updates the tree node's marker; draws nothing.
  void readFileList();
  // Every file of DOS's current directory under the mask, however many more than the
  // Files window shows, and the tree node's marker as a read of the list sets it; nothing
  // when the directory could not be searched. What a walk over a tree acts on.
  std::optional<std::vector<FoundEntry>> readEveryFile();
  // Entries found into the list as a read puts them, sorted, none tagged; the tree is left
  // as it is. No more than a read would list.
  void loadFileList(const std::vector<FoundEntry>& found);
  // Reads and draws the Files window with its elements.
  void refreshFiles();
  // The pending position is dropped and the main loop asked to read the list again.
  void requestReread();
  bool checkCurrentFile();
  void filesCommand(core::WindowCommand command, uint8_t shift);
  // Enter on a file: set by the shell to run SYS_RUN for it.
  std::function<void()> runCurrentFile;
  // "1" / "2": the current file name into %1 / %2.
  void copyCurrentFileTo(char variable);

  // ---- the Directory Tree window
  void onTreeMove();
  // Both windows drawn again, the file list read afresh.
  void refresh();
  void treeCommand(core::WindowCommand command, uint8_t shift);
  // For the drive choice: a new one-node tree for the drive (quiet: no drawing).
  void resetToDriveRoot(char driveLetter, bool quiet);
  void saveHomeTree();
  void restoreHomeTree();
  // The run batch's visit to the shell's home directory and the way back.
  bool visitHomeDirectory();
  bool returnFromHomeDirectory();
  // The next read keeps the Files window's bar where it is (after an operation that
  // changed the directory's contents).
  void keepFilesPosition();

  // ---- what tools and file commands read
  // One call per file: the file becomes the current file; true when another call is due.
  bool nextIteratedFile(bool inputIsCurrentFile);
  void endIteration();
  // The tool engine's walk over the tagged files: begin (false when none is tagged; the
  // first tagged file is then current), whether the one being processed is the last,
  // advance (false at the end), end (the current file as it was before).
  // A tagged file gone from the disk (or put in another's place) since the list was read
  // is passed over with its message; after begin, taggedFilesLeft tells whether any was
  // left to process.
  bool beginTaggedFiles();
  bool lastTaggedFile() const { return !moreTagged_ || !list_.laterTaggedListed(); }
  bool nextTaggedFile();
  void endTaggedFiles();
  bool taggedFilesLeft() const { return taggedLeft_; }
  // Whether the file the iteration yielded last is still the entry the list was read with.
  bool iteratedFileListed() const { return list_.stillListed(list_.iteratedIndex()); }
  // The attributes of the file being processed, or of the file under the bar.
  uint8_t currentAttributes();
  std::string currentAttributeLetters() { return attributeLetters(currentAttributes()); }
  void setCurrentAttributes(uint8_t attr) { list_.currentAttr = attr; }
  std::string currentPath() const { return shell_.settings.currentPath(); }
  // Tags dropped without a redraw (the rows command restarts the shell).
  void forgetTags();

  // The context for the tree commands; the tree window drawn from the tree.
  TreeContext treeContext();
  void drawTree();
  // The first tree copy's "Y": the manual at the Directory menu's tree copy section.
  std::function<void()> openTreeCopyHelp;

  DirectoryTree& tree() { return tree_; }
  FileList& list() { return list_; }
  const SavedTree& homeTree() const { return home_; }
  FileOperations& operations() { return operations_; }

 private:
  core::WindowRecord& treeWindow() { return shell_.window(core::kDirectoryTreeWindow); }
  core::WindowRecord& filesWindow() { return shell_.window(core::kFilesWindow); }
  ListGeometry geometryOf(const core::WindowRecord& w) const;
  char driveLetter() const;

  void drawFiles(uint16_t mask);
  // Past the tagged files that are gone, each with its message; false when none is left.
  bool skipGoneTaggedFiles();

  core::Shell& shell_;
  ShellSink sink_;
  DirectoryTree tree_;
  FileList list_;
  SavedTree home_;
  bool firstRead_ = true;
  bool moreTagged_ = false;
  bool taggedLeft_ = true;
  HomeVisit homeVisit_;
  FileOperations operations_{shell_, *this};
};

// Fills the tool engine's file side: a struct with the std::function members
// currentFileName, setCurrentFileName, attributes, beginTagged, taggedFilesLeft, lastTagged,
// nextTagged, endTagged, currentDirectory, forgetTags and checkCurrentFile.
template <class Side>
void connectToolSide(FileManager& files, core::Shell& shell, Side& side) {
  side.currentFileName = [&shell] { return text::trimRight(shell.settings.currentFileName()); };
  side.setCurrentFileName = [&shell](std::string name) { shell.settings.setCurrentFileName(name); };
  side.attributes = [&files] { return files.currentAttributeLetters(); };
  side.beginTagged = [&files] { return files.beginTaggedFiles(); };
  side.taggedFilesLeft = [&files] { return files.taggedFilesLeft(); };
  side.lastTagged = [&files] { return files.lastTaggedFile(); };
  side.nextTagged = [&files] { return files.nextTaggedFile(); };
  side.endTagged = [&files] { files.endTaggedFiles(); };
  side.currentDirectory = [&files] { return files.currentPath(); };
  side.forgetTags = [&files] { files.forgetTags(); };
  side.checkCurrentFile = [&files] { return files.checkCurrentFile(); };
}

}  // namespace files
