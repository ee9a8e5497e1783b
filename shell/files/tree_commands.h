// The tree's commands that read the disk: toggle expansion and expand a whole subtree.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/files/directory_tree.h"
#include "shell/files/message_sink.h"

namespace files {

// The subdirectory names of a directory in any order; false when it cannot be read.
using SubdirectoryReader =
    std::function<bool(std::string_view directory, std::vector<std::string>& names)>;

// Reads through the DOS services (with the 1,800 limit and its message).
SubdirectoryReader dosSubdirectoryReader(MessageSink& sink);

struct TreeContext {
  DirectoryTree& tree;
  ListGeometry geometry;
  char driveLetter = 'C';
  MessageSink& sink;
  SubdirectoryReader read;
};

// Collapses the node when its subtree is shown, else reads and inserts its subdirectories.
// A directory that cannot be read (or whose path does not fit) is left as it is, with the
// user told why; then the result is false.
bool toggleExpansion(TreeContext& context, size_t index);

// Reads the whole subtree of the current node afresh, however deep; the bar ends on it.
void expandSubtree(TreeContext& context);

}  // namespace files
