// The Directory menu's commands on the directory under the tree's bar: new, rename,
// remove files, empty and kill.
#pragma once

#include <string>
#include <string_view>

#include "shell/core/shell.h"

namespace files {

class FileManager;

// The longest path, in counted characters, of a directory that new or a tree copy creates.
constexpr size_t kMaxCreatedPath = 52;

// Remove files keeps every directory; empty removes the subdirectories too; kill then
// removes the directory itself.
enum class Removal { Files, Empty, Kill };

// False, with its message, when the directory window does not hold the cursor.
bool inDirectoryWindow(core::Shell& shell);

void newDirectory(core::Shell& shell, FileManager& files);
void renameDirectory(core::Shell& shell, FileManager& files);
void removeDirectoryContents(core::Shell& shell, FileManager& files, Removal removal);

// The directory above a path ("C:\" for a directory of the root).
std::string parentPath(std::string_view path);

}  // namespace files
