// What the shell core asks of the file manager (shell/files plugs these in at start).
//
// Every hook may be empty; the shell then does the least that keeps it running (an
// empty file list, the tree block kept as it was read).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace core {

struct FileManagerHooks {
  // Start-up: the tree block as read from the settings file (count word and records),
  // and the block to write back at save time.
  std::function<void(const std::vector<uint8_t>& block)> loadTree;
  std::function<std::vector<uint8_t>()> saveTree;
  // Start-up steps: make the saved current path current (false: it failed and the user
  // was warned), rebuild the tree of the current drive, read the file list.
  std::function<bool()> enterCurrentPath;
  std::function<void()> rebuildTree;
  std::function<void()> readFileList;
  // Information elements of the Files window.
  std::function<uint32_t()> totalSize;
  std::function<uint16_t()> taggedCount;
  // Drive choice ("\" and "/"), and the start-up shortcut's change to the start-up
  // directory with a re-read file window.
  std::function<void()> chooseDrive;
  std::function<void()> goToStartupDirectory;
};

}  // namespace core
