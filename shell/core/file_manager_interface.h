// What the shell core asks of the file manager, and the menu commands it carries out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Commands of the menus that the file manager carries out (copy, move, delete, rename,
// attributes, bookmarks, directory operations, drives and the copy destination).
enum class FileCommand : uint8_t {
  Copy, Move, Delete, Rename, Attribute, Bookmark, Jump, Swap,
  NewDirectory, EmptyDirectory, RemoveFiles, KillDirectory, RenameDirectory,
  CopyFullTree, CopyFullTreeFiles, CopyVisibleTree, CopyVisibleTreeFiles,
  ChooseDrive, DestinationSelected, DestinationTarget, DestinationBookmark, DestinationRoot,
  EndDestinationChoice, ForgetTags,
};

// What the shell core and the program's root ask of the file manager: files::FileManager
// implements it; a Shell that has none (a test of the core alone) gets NoFileManager, which
// does the least that keeps the shell running (an empty file list, the tree block kept as
// it was read).
class FileManagerInterface {
 public:
  virtual ~FileManagerInterface() = default;
  // A menu command with its key and shift state (Attribute: "A", "R", "H" or "S", with
  // Shift to turn it off).
  virtual void command(FileCommand command, uint16_t key, uint8_t shift) = 0;
  // Start-up: the tree block as read from the settings file (count word and records);
  // at save time the block to write back replaces it.
  virtual void loadTree(const std::vector<uint8_t>& block) = 0;
  virtual void saveTree(std::vector<uint8_t>& block) = 0;
  // The quit command keeps no home tree for the next start.
  virtual void dropHomeTree() = 0;
  // Start-up steps: make the saved current path current (false: it failed and the user
  // was warned), rebuild the tree of the current drive, read the file list.
  virtual bool enterCurrentPath() = 0;
  virtual void rebuildTree() = 0;
  virtual void readFileList() = 0;
  // A folder is shown before all its attributes are read; the rest is read once the
  // screen is out, before the next key.
  virtual bool fileListUnfinished() const = 0;
  virtual void finishFileList() = 0;
  // Information elements of the Files window.
  virtual uint64_t totalSize() const = 0;
  virtual uint16_t taggedCount() const = 0;
  // The 1-based index of the file whose 12-byte entry name ("NAME     EXT") equals
  // the given one without regard to case; 0 when there is none.
  virtual uint16_t fileIndexOf(std::string_view name12) const = 0;
  // The start-up shortcut's change to the start-up directory with a re-read file window.
  virtual void goToStartupDirectory() = 0;
};

class NoFileManager : public FileManagerInterface {
 public:
  void command(FileCommand, uint16_t, uint8_t) override {}
  void loadTree(const std::vector<uint8_t>&) override {}
  void saveTree(std::vector<uint8_t>&) override {}
  void dropHomeTree() override {}
  bool enterCurrentPath() override { return true; }
  void rebuildTree() override {}
  void readFileList() override {}
  bool fileListUnfinished() const override { return false; }
  void finishFileList() override {}
  uint64_t totalSize() const override { return 0; }
  uint16_t taggedCount() const override { return 0; }
  uint16_t fileIndexOf(std::string_view) const override { return 0; }
  void goToStartupDirectory() override {}
};

}  // namespace core
