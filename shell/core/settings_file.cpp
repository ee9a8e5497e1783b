// Loading and saving the settings file byte for byte, and the first run after installation.
#include "shell/core/settings_file.h"

#include <algorithm>
#include <cctype>

#include "platform/text/letter_case.h"
#include "shell/core/fatal_error.h"
#include "shell/core/record_file.h"

namespace core {
namespace {

// Moves the shell's state between memory and one file: the settings image of fixed size, the tree
// block and, if present, a second tree. The image holds the sizes of both blocks, so it is read
// first and gets its sizes before it is written. Damaged tree blocks are mended on loading, and
// saving picks which of two files the state goes to by the drive of the current path.
constexpr SavedWindow kSavedOrder[] = {SavedWindow::Files, SavedWindow::DirectoryTree, SavedWindow::Pages,
                                       SavedWindow::ToolsOnPage};
// Entry i names the window whose position is stored under kSavedOrder[i]; the two arrays must keep
// the same order.
constexpr uint8_t kSavedNumbers[] = {kFilesWindow, kDirectoryTreeWindow, kPagesWindow, kToolsOnPageWindow};

std::string rootOf(std::string_view path) {
  std::string root = path.size() >= 2 ? std::string(path.substr(0, 2)) : std::string("C:");
  return root + "\\";
}

// Reads up to `size` bytes of a tree block. A short block keeps what was read and the
// count is cut to the records that are whole; a block without its root gets one.
std::vector<uint8_t> readTreeBlock(Shell& shell, dos::Handle h, uint16_t size, const std::string& name) {
  std::vector<uint8_t> block(size, ' ');
  uint32_t n = 0;
  dos::Error e = dos::read(h, block.data(), size, n);
  if (e != dos::Error::None) fatalFileError(shell, name, e);
  // Only whole records count: bytes for two and a half give 2.
  size_t whole = n >= kTreeCountSize ? (n - kTreeCountSize) / kTreeRecordSize : 0;
  if (whole == 0) {
    block.assign(kTreeCountSize + kTreeRecordSize, 0);
    block[kTreeCountSize] = '0';
    block[kTreeCountSize + 1] = '.';
    std::string root = rootOf(shell.settings.currentPath());
    std::copy(root.begin(), root.end(), block.begin() + kTreeRootDriveOffset);
    whole = 1;
  }
  // The low byte comes first: 0x2C and 0x01 are 44 + 256 = 300, cut to 120 if only 120 whole
  // records were read.
  size_t count = std::min<size_t>(block[0] | (block[1] << 8), whole);
  // The block built above has a count of zero, which becomes 1 here so that its root is counted.
  if (count == 0) count = 1;
  block[0] = uint8_t(count & 0xFF);
  block[1] = uint8_t(count >> 8);
  return block;
}

uint16_t blockCount(const std::vector<uint8_t>& block) {
  return block.size() >= 2 ? uint16_t(block[0] | (block[1] << 8)) : 0;
}

}  // namespace

// c:\kz\kz_main gives C:\KZ\; without a backslash only the first two characters stay. The upper
// case matters to saveSettings, which compares the drive letters.
std::string homeDirOf(std::string_view programPath) {
  std::string dir(programPath);
  size_t slash = dir.rfind('\\');
  dir = slash == std::string::npos ? dir.substr(0, 2) : dir.substr(0, slash + 1);
  return text::upper(dir);
}

std::string settingsFileName(char initDigit) { return std::string("KZ_INIT") + initDigit + ".DAT"; }

void loadSettings(Shell& shell, std::optional<std::string_view> argument) {
  // Has to come before the open, which builds its path from homeDir.
  shell.run.homeDir = homeDirOf(dos::programPath().value_or("C:\\"));
  if (argument && !argument->empty()) shell.run.initDigit = (*argument)[0];
  const std::string name = settingsFileName(shell.run.initDigit);
  dos::Handle h = openSystemFile(shell, name, dos::Access::Read);

  uint32_t n = 0;
  dos::Error e = dos::read(h, shell.settings.image().data(), uint32_t(kSettingsSize), n);
  if (e == dos::Error::None && n != kSettingsSize) e = dos::Error::InvalidFormat;
  if (e != dos::Error::None) {
    closeFile(h);
    fatalFileError(shell, name, e);
  }

  SettingsBlock& s = shell.settings;
  // Values that choose a window or a menu must name one, whatever the file holds.
  if (s.currentWindow() < kPagesWindow || s.currentWindow() > kFilesWindow) s.setCurrentWindow(kToolsOnPageWindow);
  if (s.currentMenu() >= kMenuCount) s.setCurrentMenu(0);
  // This comes before the tree is read, because a block without records takes its root from the
  // current path set here. The cleared flag reaches the file only with the next save.
  if (s.firstRun()) {
    s.setSafetyMode(false);
    std::string root = rootOf(shell.run.homeDir);
    s.setCurrentPath(root);
    s.setTargetDirectory(root);
    s.setFirstRun(false);
    shell.run.rebuildTree = true;
  }

  shell.trees.tree = readTreeBlock(shell, h, s.treeBlockSize(), name);
  // The root's drive follows the saved current path.
  std::string path = s.currentPath();
  if (path.size() >= 2) {
    shell.trees.tree[kTreeRootDriveOffset] = uint8_t(path[0]);
    shell.trees.tree[kTreeRootDriveOffset + 1] = uint8_t(path[1]);
  }
  shell.window(kDirectoryTreeWindow).itemCount = blockCount(shell.trees.tree);
  shell.trees.secondTree.clear();
  if (s.secondTreePresent()) shell.trees.secondTree = readTreeBlock(shell, h, s.secondTreeSize(), name);
  closeFile(h);

  for (size_t i = 0; i < 4; ++i) {
    WindowPosition p = s.windowPosition(kSavedOrder[i]);
    WindowRecord& w = shell.window(kSavedNumbers[i]);
    w.currentIndex = p.currentIndex;
    w.cursorRow = p.cursorRow;
  }
  shell.fileManager().loadTree(shell.trees.tree);
}

void saveSettings(Shell& shell) {
  if (shell.writeModifiedPage) shell.writeModifiedPage();
  SettingsBlock& s = shell.settings;
  for (size_t i = 0; i < 4; ++i) {
    const WindowRecord& w = shell.window(kSavedNumbers[i]);
    s.setWindowPosition(kSavedOrder[i], {w.currentIndex, w.cursorRow});
  }
  const std::string current = s.currentPath();
  char drive = current.empty() ? '\0' : char(std::toupper(static_cast<unsigned char>(current[0])));
  char home = shell.run.homeDir.empty() ? '\0' : shell.run.homeDir[0];
  shell.run.initDigit = drive == home ? '1' : '2';

  shell.fileManager().saveTree(shell.trees.tree);
  std::vector<uint8_t>& tree = shell.trees.tree;
  if (tree.size() < kTreeCountSize) tree.resize(kTreeCountSize, 0);
  uint16_t count = shell.window(kDirectoryTreeWindow).itemCount;
  tree[0] = uint8_t(count & 0xFF);
  tree[1] = uint8_t(count >> 8);
  // The stored size says how much the next start reads back.
  tree.resize(std::min<size_t>(tree.size(), kTreeCountSize + size_t(count) * kTreeRecordSize));
  // Taken after the cut and before the image is written, as it must match the bytes that follow
  // the image.
  s.setTreeBlockSize(uint16_t(tree.size()));
  if (s.secondTreePresent()) s.setSecondTreeSize(uint16_t(shell.trees.secondTree.size()));

  const auto bytes = [](const std::vector<uint8_t>& v) {
    return std::string_view(reinterpret_cast<const char*>(v.data()), v.size());
  };
  std::string_view second = s.secondTreePresent() ? bytes(shell.trees.secondTree) : std::string_view();
  // The order of the parts is the one loadSettings reads in.
  replaceSystemFile(shell, settingsFileName(shell.run.initDigit),
                    {std::string_view(reinterpret_cast<const char*>(s.image().data()), kSettingsSize), bytes(tree), second});
}

}  // namespace core
