// Tree commands on the disk and the current path: toggle, subtree, drive root, home visit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "shell/files/directory_tree.h"
#include "shell/files/message_sink.h"

namespace files {

// The subdirectory names of a directory in any order; false when it cannot be read.
using SubdirectoryReader =
    std::function<bool(std::string_view directory, std::vector<std::string>& names, MessageSink& sink)>;
// What the host knows a directory by; nothing when it cannot tell.
using DirectoryIdentifier = std::function<std::optional<dos::DirectoryIdentity>(std::string_view directory)>;

// Reads through the DOS services (with the 1,800 limit and its message).
SubdirectoryReader dosSubdirectoryReader();
DirectoryIdentifier dosDirectoryIdentifier();

struct TreeContext {
  DirectoryTree& tree;
  ListGeometry geometry;
  char driveLetter = 'C';
  MessageSink& sink;
  SubdirectoryReader read;
  // Without it a subtree walk cannot tell a host link back up its own path.
  DirectoryIdentifier identify;
  bool treeFull = false;  // an expansion was refused because the tree is at its limit
};

// Collapses the node when its subtree is shown, else reads and inserts its subdirectories.
// A directory that cannot be read (or whose path does not fit, or whose subdirectories
// would take the tree past its limit) is left as it is, with the user told why; then the
// result is false.
bool toggleExpansion(TreeContext& context, size_t index);

// Reads the whole subtree of the current node afresh, however deep; the bar ends on it.
// A directory already on the path being walked (a host link back up) is shown but not
// entered; each message is shown once, and Esc at one ends the walk.
void expandSubtree(TreeContext& context);

// A one-node tree for the drive with the root expanded; the drive's root becomes the
// current path and DOS's current directory.
void resetToDriveRoot(TreeContext& context, char driveLetter, std::string& currentPath);

// After the file window read the current directory with the mask "*.*": the current
// node (not the root) learns whether it has subdirectories ('+' or '-').
void updateSubdirectoryMarker(DirectoryTree& tree, std::string_view mask, char subdirectoryFound);

// The home directory visit of the run batch handling: the current path is kept aside,
// the home directory entered, and later the kept path entered again.
struct HomeVisit {
  std::string savedPath;
};
bool visitHomeDirectory(HomeVisit& visit, std::string& currentPath, std::string_view homeDir,
                        MessageSink& sink);
bool returnFromHomeDirectory(HomeVisit& visit, std::string& currentPath, MessageSink& sink);

}  // namespace files
