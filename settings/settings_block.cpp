// The settings block's accessors and the image a fresh installation starts from.
#include "settings/settings_block.h"

#include <algorithm>
#include <cctype>

#include "settings/colour_scheme.h"

namespace settings {

// Reads and writes typed values at fixed offsets in one byte image, and builds the image and tree
// block a fresh installation starts from. Words lie low byte first, so 0x1234 is stored as 34 12.
// Getters and setters work straight on the image, and initialSettings and applyMonitorChoice fill
// it through them. Offsets and indexes are used as given, so callers must keep them in range.
uint16_t SettingsBlock::word(Field f, size_t at) const {
  return uint16_t(image_[f.offset + at] | (image_[f.offset + at + 1] << 8));
}

void SettingsBlock::setWord(Field f, uint16_t v, size_t at) {
  image_[f.offset + at] = uint8_t(v & 0xFF);
  image_[f.offset + at + 1] = uint8_t(v >> 8);
}

// Stops at the first zero byte; a field without one is returned whole.
std::string SettingsBlock::text(Field f) const {
  auto b = bytes(f);
  auto end = std::find(b.begin(), b.end(), uint8_t(0));
  return std::string(b.begin(), end);
}

void SettingsBlock::setText(Field f, std::string_view s) {
  auto b = bytes(f);
  // One byte is held back so that a zero ends the text: a field of 4 bytes takes at most 3
  // characters.
  size_t n = std::min(s.size(), size_t(f.size) - 1);
  // Clearing the whole field first leaves no tail of a longer earlier text behind the new one.
  std::fill(b.begin(), b.end(), uint8_t(0));
  std::copy_n(s.begin(), n, b.begin());
}

// The slot has a fixed width and need not end in a zero, so it is read whole and then stripped of
// blanks and zeros. An unset key thus gives an empty name.
std::string SettingsBlock::functionKeyToolName(size_t index) const {
  const uint8_t* p = image_.data() + field::kFunctionKeyToolNames.offset + index * kToolNameSize;
  std::string name(p, p + kToolNameSize);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  return name;
}

void SettingsBlock::setFunctionKeyToolName(size_t index, std::string_view name) {
  uint8_t* p = image_.data() + field::kFunctionKeyToolNames.offset + index * kToolNameSize;
  // An unset key keeps zeros; a set one is blank-padded like every tool name.
  std::fill_n(p, kToolNameSize, uint8_t(name.empty() ? 0 : ' '));
  // A longer name is cut to the slot, and one that fills it leaves no padding.
  std::copy_n(name.begin(), std::min(name.size(), kToolNameSize), p);
}

// Treats one slot of the bookmark area as a field of its own, so the rules of text() and setText()
// hold for each path: at most kPathSize - 1 characters are kept.
std::string SettingsBlock::bookmark(size_t index) const {
  return text(Field{uint16_t(field::kBookmarks.offset + index * kPathSize), uint16_t(kPathSize)});
}

void SettingsBlock::setBookmark(size_t index, std::string_view path) {
  setText(Field{uint16_t(field::kBookmarks.offset + index * kPathSize), uint16_t(kPathSize)}, path);
}

WindowPosition SettingsBlock::windowPosition(SavedWindow w) const {
  // Each window has a record of three bytes, the index as a word and then the cursor row: record 2
  // starts at byte 6 and has its row at byte 8.
  size_t at = size_t(w) * 3;
  return {word(field::kWindowPositions, at), image_[field::kWindowPositions.offset + at + 2]};
}

void SettingsBlock::setWindowPosition(SavedWindow w, WindowPosition p) {
  size_t at = size_t(w) * 3;
  setWord(field::kWindowPositions, p.currentIndex, at);
  image_[field::kWindowPositions.offset + at + 2] = p.cursorRow;
}

std::string SettingsBlock::rowCountText() const {
  auto b = bytes(field::kRowCountText);
  return std::string(b.begin(), b.end());
}

// The two bytes carry no terminator. Missing digits become blanks, so "5" is stored as "5 ", and
// characters after the second are dropped.
void SettingsBlock::setRowCountText(std::string_view twoDigits) {
  auto b = bytes(field::kRowCountText);
  b[0] = twoDigits.size() > 0 ? uint8_t(twoDigits[0]) : ' ';
  b[1] = twoDigits.size() > 1 ? uint8_t(twoDigits[1]) : ' ';
}

namespace {

constexpr std::string_view kInitialFunctionKeyMenu =
    "*F^1:Page_List     *F^2:Help_Page     *F^3:Undefined     *F^4:Undefined     "
    "^? ^<^e^s^c^>!"
    "*F^5:Undefined     *F^6:Undefined     *F^7:Undefined     *F^8:Undefined     "
    "unfree~ze";

// Indexed by menu number in initialSettings, so it needs an entry for each of the kMenuCount
// menus; 1 means frozen.
constexpr std::array<uint8_t, 14> kInitialFreezeFlags{1, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

SettingsBlock initialSettings() {
  SettingsBlock s;
  s.setFunctionKeyMenuText(kInitialFunctionKeyMenu);
  s.setFunctionKeyToolName(0, "Page List");
  s.setFunctionKeyToolName(1, "Help Page");
  s.bytes(field::kCurrentPathPrefix)[0] = '0';
  s.bytes(field::kCurrentPathPrefix)[1] = '.';
  s.setFileMask("*.*");
  s.setCurrentWindow(2);
  s.setWindowPosition(SavedWindow::Files, {1, 5});
  s.setWindowPosition(SavedWindow::DirectoryTree, {1, 5});
  s.setWindowPosition(SavedWindow::Pages, {1, 5});
  s.setWindowPosition(SavedWindow::ToolsOnPage, {11, 15});
  s.setFirstRun(true);
  s.nextJob()[0] = 'S';
  s.nextJob()[1] = 0xFE;
  s.setBlankerMinutes(5);
  auto header = s.currentPageHeader();
  header[0] = 'P';
  header[1] = 0xFE;
  header[10] = ',';
  header[11] = 0;
  header[12] = '\r';
  header[13] = '\n';
  s.setMouse(true);
  s.setSortDirection('A');
  s.setSortKeyLength(12);
  s.setKeyboardClearing(true);
  s.setPopupBorderStyle(kBorderDouble);
  s.setRowCountText("25");
  // Each drive starts as its own letter, from 0 as 'A' to 25 as 'Z'.
  for (int d = 0; d < 26; ++d) s.setDriveLetter(d, char('A' + d));
  s.setHotkeyCase('a');
  for (size_t m = 0; m < kMenuCount; ++m) s.setMenuFrozen(m, kInitialFreezeFlags[m] == 1);
  s.setMousePosition(320, 100);
  s.setFirstTreeCopy(true);
  s.setTreeBlockSize(kInitialTreeBlockSize);
  return s;
}

// The key counts in either case, and any key but C or G takes the monochrome colours. The set is
// copied to the user colours too, so both start out equal.
void applyMonitorChoice(SettingsBlock& block, char key) {
  char letter = char(std::toupper(static_cast<unsigned char>(key)));
  const ColourSet& set = letter == 'C'   ? kColourSchemes[schemeIndex('C')].colours
                         : letter == 'G' ? kColourSchemes[schemeIndex('G')].colours
                                         : kColourSchemes[schemeIndex('M')].colours;
  block.setColourScheme(letter);
  std::copy(set.begin(), set.end(), block.colours().begin());
  std::copy(set.begin(), set.end(), block.userColours().begin());
}

std::array<uint8_t, kInitialTreeBlockSize> initialTreeBlock() {
  std::array<uint8_t, kInitialTreeBlockSize> tree{};
  tree[0] = 1;
  constexpr std::string_view kRoot = "0 C:\\";
  // The view has no terminator, so just the five characters of the root entry are copied, right
  // behind the count.
  std::copy(kRoot.begin(), kRoot.end(), tree.begin() + kTreeCountSize);
  return tree;
}

}  // namespace settings
