// The current path: built from the tree under the bar, and made DOS's current directory.
#include "shell/files/current_path.h"

#include <cctype>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/text/trim.h"

namespace files {

namespace {
// Joins node names from the root down into path text, and separately moves DOS to a path it is
// given. Neither half keeps state: the built text has to be passed on to be entered. Both tell the
// user of trouble through the caller's sink and also report it in their result.
constexpr std::string_view kPathTooLong =
    "Path Name is too long. Requested directory can not be shown.";
constexpr std::string_view kAccessFailed = "Warning! Attempt to access the following path failed: ";
}  // namespace

std::string rootPath(char driveLetter) { return std::string{driveLetter, ':', '\\'}; }

BuiltPath buildPath(const DirectoryTree& tree, size_t index, char driveLetter, MessageSink& sink) {
  BuiltPath result{rootPath(driveLetter), false};
  const int level = tree.node(index).level();
  if (index == 1 || level <= 0) return result;

  // Ancestors: for each smaller depth, the nearest node above with that depth.
  std::vector<size_t> chain(static_cast<size_t>(level));
  // Slot k holds the node of depth k + 1; 0 marks an ancestor not found.
  chain[static_cast<size_t>(level - 1)] = index;
  int wanted = level - 1;
  for (size_t i = index - 1; i >= 2 && wanted >= 1; --i) {
    // For a level 3 node, the nearest level 2 node above goes to slot 1, then the nearest level 1
    // node to slot 0.
    if (tree.node(i).level() == wanted) chain[static_cast<size_t>(--wanted)] = i;
  }

  // Counts drive and colon; each level adds its backslash and name, so C:\SRC\SUB gives 2 + 4 + 4
  // = 10.
  size_t length = 2;
  for (size_t k = 0; k < chain.size(); ++k) {
    const std::string name = chain[k] ? tree.node(chain[k]).nameText() : std::string();
    if (length + 1 + name.size() > kMaxPathLength) {
      // The root text already ends in a backslash.
      if (k > 0) result.text.push_back('\\');
      result.tooLong = true;
      sink.message(kPathTooLong);
      break;
    }
    if (k > 0) result.text.push_back('\\');
    result.text += name;
    length += 1 + name.size();
  }
  return result;
}

void warnAccessFailed(std::string_view path, MessageSink& sink) {
  sink.message(std::string(kAccessFailed) + std::string(path));
}

bool enterPath(std::string_view path, MessageSink& sink) {
  std::string text = text::trimRight(path);
  bool ok = text.size() >= 2 && text[1] == ':';
  if (ok) {
    // A is 0, C is 2, in either case.
    const int drive = std::toupper(static_cast<unsigned char>(text[0])) - 'A';
    if (drive != dos::currentDrive()) ok = dos::selectDrive(drive) == dos::Error::None;
    // DOS refuses a trailing backslash except at the root.
    if (text.size() > 3 && text.back() == '\\') text.pop_back();
    ok = ok && dos::changeDirectory(text) == dos::Error::None;
  }
  if (!ok) warnAccessFailed(path, sink);
  return ok;
}

}  // namespace files
