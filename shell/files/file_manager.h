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
#include "shell/tools/file_side.h"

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

// The window records hold the bars and the settings block holds the path, mask, order,
// display mode and current file name; the tree and the list read and write them there.
class FileManager : public core::FileManagerInterface, public tools::FileSide {
 public:
  explicit FileManager(core::Shell& shell);
  // Installs itself at once, with how Enter runs a file (the shell program's state holds
  // one such member after its Shell).
  FileManager(core::Shell& shell, std::function<void()> runFile) : FileManager(shell) {
    install();
    runCurrentFile = std::move(runFile);
  }
  ~FileManager();
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  // Plugs itself into the shell and its hooks into windows 3 and 4.
  void install();

  // ---- what the shell asks of the file manager
  void command(core::FileCommand command, uint16_t key, uint8_t shift) override;
  void loadTree(const std::vector<uint8_t>& block) override;
  void saveTree(std::vector<uint8_t>& block) override;
  void dropHomeTree() override { home_.saved = false; }
  bool enterCurrentPath() override;
  void rebuildTree() override;
  bool fileListUnfinished() const override { return list_.attributesUnread(); }
  void finishFileList() override { list_.completeAttributes(); }
  uint64_t totalSize() const override { return list_.listingTotal; }
  uint16_t taggedCount() const override { return list_.taggedCount; }
  uint16_t fileIndexOf(std::string_view name12) const override { return list_.indexOfName(name12); }
  void goToStartupDirectory() override;

  // ---- what a tool run asks of the file manager
  std::string currentFileName() override { return text::trimRight(shell_.settings.currentFileName()); }
  void setCurrentFileName(std::string name) override { shell_.settings.setCurrentFileName(name); }
  std::string attributes() override { return currentAttributeLetters(); }
  bool beginTagged() override { return beginTaggedFiles(); }
  bool lastTagged() override { return lastTaggedFile(); }
  bool nextTagged() override { return nextTaggedFile(); }
  void endTagged() override { endTaggedFiles(); }
  std::string currentDirectory() override { return currentPath(); }

  // ---- the Files window
  // Reads the current directory into the list (the first read after a start keeps the
  // saved bar) and updates the tree node's marker; draws nothing.
  void readFileList() override;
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
  bool checkCurrentFile() override;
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
  bool taggedFilesLeft() override { return taggedLeft_; }
  // Whether the file the iteration yielded last is still the entry the list was read with.
  bool iteratedFileListed() const { return list_.stillListed(list_.iteratedIndex()); }
  // The attributes of the file being processed, or of the file under the bar.
  uint8_t currentAttributes();
  std::string currentAttributeLetters() { return attributeLetters(currentAttributes()); }
  void setCurrentAttributes(uint8_t attr) { list_.currentAttr = attr; }
  std::string currentPath() const { return shell_.settings.currentPath(); }
  // Tags dropped without a redraw (the rows command restarts the shell).
  void forgetTags() override;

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

}  // namespace files
