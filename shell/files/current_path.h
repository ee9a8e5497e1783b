// The current path: built from the tree under the bar, and made DOS's current directory.
#pragma once

#include <string>
#include <string_view>

#include "shell/files/directory_tree.h"
#include "shell/files/message_sink.h"

namespace files {

// Longest current path ("C:\..."), without its terminator.
constexpr size_t kMaxPathLength = 65;

struct BuiltPath {
  std::string text;
  bool tooLong = false;  // cut after the backslash of the level that did not fit
};

// The path of a tree node on the drive; tells the user when it does not fit.
BuiltPath buildPath(const DirectoryTree& tree, size_t index, char driveLetter, MessageSink& sink);

// Selects the path's drive and changes to it; on failure warns with the path.
bool enterPath(std::string_view path, MessageSink& sink);
void warnAccessFailed(std::string_view path, MessageSink& sink);

// "C:\" for a drive letter.
std::string rootPath(char driveLetter);

}  // namespace files
