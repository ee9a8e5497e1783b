// What the shell core asks of the file manager (shell/files plugs these in at start).
//
// Every hook may be empty; the shell then does the least that keeps it running (an
// empty file list, the tree block kept as it was read).
#pragma once

#include <cstdint>
#include <functional>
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

struct FileManagerHooks {
  // A menu command with its key and shift state (Attribute: "A", "R", "H" or "S", with
  // Shift to turn it off).
  std::function<void(FileCommand command, uint16_t key, uint8_t shift)> command;
  // Start-up: the tree block as read from the settings file (count word and records),
  // and the block to write back at save time.
  std::function<void(const std::vector<uint8_t>& block)> loadTree;
  std::function<std::vector<uint8_t>()> saveTree;
  // Start-up steps: make the saved current path current (false: it failed and the user
  // was warned), rebuild the tree of the current drive, read the file list.
  std::function<bool()> enterCurrentPath;
  std::function<void()> rebuildTree;
  std::function<void()> readFileList;
  // A folder is shown before all its attributes are read; the rest is read once the
  // screen is out, before the next key.
  std::function<bool()> fileListUnfinished;
  std::function<void()> finishFileList;
  // Information elements of the Files window.
  std::function<uint64_t()> totalSize;
  std::function<uint16_t()> taggedCount;
  // The 1-based index of the file whose 12-byte entry name ("NAME     EXT") equals
  // the given one without regard to case; 0 when there is none.
  std::function<uint16_t(std::string_view name12)> fileIndexOf;
  // The start-up shortcut's change to the start-up directory with a re-read file window.
  std::function<void()> goToStartupDirectory;
};

}  // namespace core
