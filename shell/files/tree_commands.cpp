// Tree commands on the disk and the current path: toggle, subtree, drive root, home visit.
#include "shell/files/tree_commands.h"

#include <algorithm>
#include <set>

#include "shell/files/current_path.h"
#include "shell/files/directory_scan.h"

namespace files {

namespace {
constexpr std::string_view kTreeFull =
    "The directory tree is full. No more directories can be shown.";

// A walk over a deep tree would repeat the same message at every node below the limit:
// each text is passed on once, and Esc at one stops the walk.
class WalkSink : public MessageSink {
 public:
  explicit WalkSink(MessageSink& inner) : inner_(inner) {}
  void message(std::string_view text) override {
    if (stopped || !shown_.emplace(text).second) return;
    if (!inner_.messageOrEsc(text)) stopped = true;
  }
  bool messageOrEsc(std::string_view text) override {
    message(text);
    return !stopped;
  }
  std::optional<std::string> askName(std::string_view prompt, std::string_view initial, size_t length) override {
    return inner_.askName(prompt, initial, length);
  }
  void showBusy() override { inner_.showBusy(); }
  void hideBusy() override { inner_.hideBusy(); }

  bool stopped = false;

 private:
  MessageSink& inner_;
  std::set<std::string, std::less<>> shown_;
};

// The identities of the directories on the walk's path, by level (nothing where unknown).
using WalkPath = std::vector<std::optional<dos::DirectoryIdentity>>;

// The root and every directory above the node, from its path's text.
WalkPath pathAbove(TreeContext& context, size_t index) {
  WalkPath above;
  if (!context.identify) return above;
  const BuiltPath path = buildPath(context.tree, index, context.driveLetter, context.sink);
  const int level = context.tree.node(index).level();
  size_t end = 3;  // "C:\"
  for (int k = 0; k < level; ++k) {
    above.push_back(path.tooLong ? std::nullopt : context.identify(path.text.substr(0, end)));
    end = path.text.find('\\', end + 1);
  }
  return above;
}

// Takes the node onto the path; true when it is already there, so entering it would walk
// the same directories again and again.
bool leadsBack(TreeContext& context, WalkPath& walkPath, size_t index) {
  if (!context.identify) return false;
  walkPath.resize(size_t(context.tree.node(index).level()));
  const BuiltPath path = buildPath(context.tree, index, context.driveLetter, context.sink);
  const std::optional<dos::DirectoryIdentity> id = path.tooLong ? std::nullopt : context.identify(path.text);
  const bool back = id && std::find(walkPath.begin(), walkPath.end(), id) != walkPath.end();
  walkPath.push_back(id);
  return back;
}

}  // namespace

DirectoryIdentifier dosDirectoryIdentifier() {
  return [](std::string_view directory) -> std::optional<dos::DirectoryIdentity> {
    dos::DirectoryIdentity id;
    if (dos::directoryIdentity(directory, id) != dos::Error::None) return std::nullopt;
    return id;
  };
}

SubdirectoryReader dosSubdirectoryReader() {
  return [](std::string_view directory, std::vector<std::string>& names, MessageSink& sink) {
    ScanResult scan = scanDirectory(patternIn(directory, "*.*"), ScanKind::DirectoriesOnly, sink);
    if (!scan.ok()) return false;
    names.clear();
    for (FoundEntry& e : scan.entries) names.push_back(std::move(e.name));
    return true;
  };
}

bool toggleExpansion(TreeContext& context, size_t index) {
  DirectoryTree& tree = context.tree;
  if (tree.hasShownSubtree(index)) {
    tree.collapse(index);
    return true;
  }
  // Scanning by the node's own path, so a failed change of directory cannot put another
  // directory's children under it.
  BuiltPath path = buildPath(tree, index, context.driveLetter, context.sink);
  if (path.tooLong) return false;
  std::vector<std::string> names;
  if (!context.read(path.text, names, context.sink)) {
    warnAccessFailed(path.text, context.sink);
    return false;
  }
  if (tree.count() + names.size() > kMaxTreeNodes) {
    context.treeFull = true;
    context.sink.message(kTreeFull);
    return false;
  }
  tree.insertChildren(index, std::move(names), context.geometry);
  return true;
}

void expandSubtree(TreeContext& context) {
  DirectoryTree& tree = context.tree;
  const size_t start = tree.currentIndex;
  const int startLevel = tree.node(start).level();
  const uint8_t startRow = tree.cursorRow;
  WalkSink sink(context.sink);
  TreeContext walk{tree, context.geometry, context.driveLetter, sink, context.read, context.identify};
  WalkPath walkPath = pathAbove(walk, start);
  sink.showBusy();

  const auto expand = [&](size_t index) {
    if (tree.hasShownSubtree(index) || !leadsBack(walk, walkPath, index)) toggleExpansion(walk, index);
  };
  // A shown subtree collapses here; the walk below reads it all again from disk.
  expand(start);
  if (start == tree.count()) expand(start);

  size_t at = start;
  bool steppedBack = false;
  while (at < tree.count() && !walk.treeFull && !sink.stopped) {
    ++at;
    if (tree.node(at).level() > startLevel) {
      tree.currentIndex = static_cast<uint16_t>(at);
      expand(at);
      continue;
    }
    --at;
    if (steppedBack) break;
    steppedBack = true;
    expand(at);
  }
  context.treeFull = walk.treeFull;

  sink.hideBusy();
  tree.currentIndex = static_cast<uint16_t>(start);
  tree.cursorRow = startRow;
  const size_t shown = tree.subtreeEnd(start) - start;
  const int position = startRow - context.geometry.listFirstRow;
  if (position + static_cast<int>(shown) > context.geometry.pageSize - 2) {
    const int row = std::max(context.geometry.listFirstRow,
                             context.geometry.listFirstRow + context.geometry.pageSize - 2 -
                                 static_cast<int>(shown));
    tree.cursorRow = static_cast<uint8_t>(std::min<int>(startRow, row));
  }
}

void resetToDriveRoot(TreeContext& context, char driveLetter, std::string& currentPath) {
  // Set before the toggle, which builds the root's path from this letter.
  context.driveLetter = driveLetter;
  currentPath = rootPath(driveLetter);
  enterPath(currentPath, context.sink);
  context.tree.resetToRoot(driveLetter, context.geometry);
  toggleExpansion(context, 1);
}

void updateSubdirectoryMarker(DirectoryTree& tree, std::string_view mask, char subdirectoryFound) {
  // For an all-blank mask npos + 1 wraps to 0, which leaves an empty text that fails the test
  // below.
  std::string_view m = mask.substr(0, mask.find_last_not_of(' ') + 1);
  if (m != "*.*" || tree.currentIndex <= 1 || tree.currentIndex > tree.count()) return;
  tree.node(tree.currentIndex).marker = subdirectoryFound == '+' ? '+' : '-';
}

bool visitHomeDirectory(HomeVisit& visit, std::string& currentPath, std::string_view homeDir,
                        MessageSink& sink) {
  visit.savedPath = currentPath;
  std::string home(homeDir);
  // The home directory ends in a backslash; only a root keeps it.
  if (home.size() > 3 && home.back() == '\\') home.pop_back();
  currentPath = home;
  return enterPath(currentPath, sink);
}

bool returnFromHomeDirectory(HomeVisit& visit, std::string& currentPath, MessageSink& sink) {
  currentPath = visit.savedPath;
  return enterPath(currentPath, sink);
}

}  // namespace files
