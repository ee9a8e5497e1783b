// The tree copy: the directory under the tree's bar and its subdirectories, with or
// without their files, into a destination chosen as the copy command chooses one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/core/shell.h"

namespace files {

class FileManager;

struct TreeCopyMode {
  bool fullTree = false;   // the whole subtree read from disk first, else only what is shown
  bool withFiles = false;  // the files of each directory (under the mask) as well
};

// Keys 1-4: the manual question of the first tree copy, then the destination choice,
// whose end hands over to finishTreeCopy.
void startTreeCopy(core::Shell& shell, FileManager& files, TreeCopyMode mode);
// With the current path back on the source directory; nothing when the choice was left
// with Esc.
void finishTreeCopy(core::Shell& shell, FileManager& files, TreeCopyMode mode,
                    const std::optional<std::string>& destination);

// The destination as the prompt's gap shows it: '*' and its last 27 characters when it
// is longer than 28.
std::string shownDestination(std::string_view destination);

}  // namespace files
