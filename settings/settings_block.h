// The 1196-byte settings block of KZ_INIT1.DAT / KZ_INIT2.DAT, kept as its byte image.
//
// The block is read and written verbatim, so it stays a plain byte array: every field is
// an (offset, size) constant below and read or changed through a named accessor. Bytes of
// reserved and unused fields are never touched, which keeps them as they were read.
// Numbers are little-endian. Text fields are zero-terminated unless a field says
// otherwise (the function-key tool names are space-padded, the page header is an image).
// The shell owns it; the viewer and the installer read and write it too (namespace settings).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace settings {

constexpr size_t kSettingsSize = 1196;

// "NAME TYPE SIZE DATE": the "Order:" element shows the four letters at orderLabel().
constexpr std::string_view kOrderLabels = "NAME TYPE SIZE DATE";

struct Field {
  uint16_t offset;
  uint16_t size;
};

namespace field {
constexpr Field kFunctionKeyMenuText{0x000, 176};
constexpr Field kFunctionKeyToolNames{0x0B0, 112};
constexpr Field kCurrentPathPrefix{0x120, 2};
constexpr Field kCurrentPath{0x122, 66};
constexpr Field kFileMask{0x164, 13};
constexpr Field kCurrentWindow{0x171, 1};
constexpr Field kSecondTreePresent{0x172, 1};
constexpr Field kSecondTreePath{0x173, 66};
constexpr Field kSecondTreeWindowRecord{0x1B5, 24};
constexpr Field kSecondTreeSize{0x1CD, 2};
constexpr Field kBookmarks{0x1CF, 396};
constexpr Field kCurrentFileName{0x35B, 13};
constexpr Field kVariable1{0x368, 13};
constexpr Field kVariable2{0x375, 13};
constexpr Field kVariableO{0x382, 13};
constexpr Field kWindowPositions{0x391, 12};
constexpr Field kColours{0x39E, 18};
constexpr Field kFirstRun{0x3B0, 1};
constexpr Field kColourScheme{0x3B1, 1};
constexpr Field kUserColours{0x3B2, 18};
constexpr Field kNextJobKnown{0x3C4, 1};
constexpr Field kNextJob{0x3C5, 11};
constexpr Field kDebug{0x3D1, 1};
constexpr Field kBlankerMinutes{0x3D2, 1};
constexpr Field kFileDisplayMode{0x3D3, 1};
constexpr Field kToolNestingDepth{0x3D4, 1};
constexpr Field kCurrentPageHeader{0x3D5, 14};
constexpr Field kDeletedPages{0x3E3, 1};
constexpr Field kDeletedTools{0x3E4, 1};
constexpr Field kDeletedJobs{0x3E5, 1};
constexpr Field kMouse{0x3E6, 1};
constexpr Field kSafetyMarker{0x3E7, 1};
constexpr Field kSafetyPassword{0x3E8, 9};
constexpr Field kSortDirection{0x3F2, 1};
constexpr Field kSortKeyOffset{0x3F3, 1};
constexpr Field kSortKeyLength{0x3F4, 1};
constexpr Field kOrderLabel{0x3F5, 2};
constexpr Field kKeyboardClearing{0x3FC, 1};
constexpr Field kExtraRows{0x3FD, 1};
constexpr Field kPageScroll{0x3FE, 1};
constexpr Field kTargetDirectory{0x3FF, 66};
constexpr Field kPopupBorderStyle{0x441, 1};
constexpr Field kTaggedRunState{0x442, 1};
constexpr Field kCurrentMenu{0x443, 1};
constexpr Field kFreezeState{0x444, 1};
constexpr Field kRowCountText{0x445, 2};
constexpr Field kKeyRate{0x448, 1};
constexpr Field kDriveLetters{0x47C, 26};
constexpr Field kHotkeyCase{0x496, 1};
constexpr Field kMenuFreezeFlags{0x497, 14};
constexpr Field kMousePosition{0x4A5, 4};
constexpr Field kFirstTreeCopy{0x4A9, 1};
constexpr Field kTreeBlockSize{0x4AA, 2};
}  // namespace field

// Sizes inside fields.
constexpr size_t kColourCount = 18;
constexpr size_t kFunctionKeyCount = 8;
constexpr size_t kToolNameSize = 14;
constexpr size_t kBookmarkCount = 6;
constexpr size_t kPathSize = 66;
constexpr size_t kMenuCount = 14;

// Colour items, in the order of the colour bytes.
enum class ColourItem : uint8_t {
  CommandLines, MenuHotkeys, InactiveBorders, ActiveBorders, Shadows, Entries,
  CurrentEntries, TaggedFiles, CopyMoveWindow, Popups, InputFields, Desktop,
  ToolEditDesktop, ViewerText, ViewerStatus, ViewerFind, Blanking, DosScreen,
};

// The safety marker values.
constexpr uint8_t kSafetyOn = 0x15;
constexpr uint8_t kSafetyOff = ' ';

// Popup border style byte values.
constexpr uint8_t kBorderDouble = 0xFF;
constexpr uint8_t kBorderSingle = 0x00;
constexpr uint8_t kBorderShaded = 0xB2;

// Window positions are kept for these windows, in this order.
enum class SavedWindow : uint8_t { Files, DirectoryTree, Pages, ToolsOnPage };
struct WindowPosition {
  uint16_t currentIndex = 0;
  uint8_t cursorRow = 0;
  friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

// The directory-tree block after the settings block: a 16-bit count and 16-byte records.
constexpr size_t kTreeCountSize = 2;
constexpr size_t kTreeRecordSize = 16;
constexpr size_t kTreeRecordNameOffset = 2;
// Where the root's drive letter and colon sit in the block.
constexpr size_t kTreeRootDriveOffset = kTreeCountSize + kTreeRecordNameOffset;
constexpr size_t kInitialTreeBlockSize = 16;

class SettingsBlock {
 public:
  using Image = std::array<uint8_t, kSettingsSize>;

  SettingsBlock() { image_.fill(0); }
  explicit SettingsBlock(const Image& image) : image_(image) {}

  const Image& image() const { return image_; }
  Image& image() { return image_; }

  // Generic access by field.
  std::span<uint8_t> bytes(Field f) { return {image_.data() + f.offset, f.size}; }
  std::span<const uint8_t> bytes(Field f) const { return {image_.data() + f.offset, f.size}; }
  uint8_t byte(Field f) const { return image_[f.offset]; }
  void setByte(Field f, uint8_t v) { image_[f.offset] = v; }
  uint16_t word(Field f, size_t at = 0) const;
  void setWord(Field f, uint16_t v, size_t at = 0);
  // The text up to the first zero (or the whole field when it has none).
  std::string text(Field f) const;
  // Stores at most size-1 characters and zero-fills the rest of the field.
  void setText(Field f, std::string_view s);

  // ---- named fields
  std::string functionKeyMenuText() const { return text(field::kFunctionKeyMenuText); }
  void setFunctionKeyMenuText(std::string_view s) { setText(field::kFunctionKeyMenuText, s); }
  // The 14-byte tool name of F1..F8 (index 0..7), trailing blanks and zeros dropped.
  std::string functionKeyToolName(size_t index) const;
  void setFunctionKeyToolName(size_t index, std::string_view name);

  std::string currentPath() const { return text(field::kCurrentPath); }
  void setCurrentPath(std::string_view s) { setText(field::kCurrentPath, s); }
  std::string fileMask() const { return text(field::kFileMask); }
  void setFileMask(std::string_view s) { setText(field::kFileMask, s); }
  uint8_t currentWindow() const { return byte(field::kCurrentWindow); }
  void setCurrentWindow(uint8_t w) { setByte(field::kCurrentWindow, w); }

  bool secondTreePresent() const { return byte(field::kSecondTreePresent) == 1; }
  void setSecondTreePresent(bool on) { setByte(field::kSecondTreePresent, on ? 1 : 0); }
  std::string secondTreePath() const { return text(field::kSecondTreePath); }
  void setSecondTreePath(std::string_view s) { setText(field::kSecondTreePath, s); }
  std::span<uint8_t> secondTreeWindowRecord() { return bytes(field::kSecondTreeWindowRecord); }
  uint16_t secondTreeSize() const { return word(field::kSecondTreeSize); }
  void setSecondTreeSize(uint16_t n) { setWord(field::kSecondTreeSize, n); }

  std::string bookmark(size_t index) const;
  void setBookmark(size_t index, std::string_view path);

  std::string currentFileName() const { return text(field::kCurrentFileName); }
  void setCurrentFileName(std::string_view s) { setText(field::kCurrentFileName, s); }
  std::string variable1() const { return text(field::kVariable1); }
  void setVariable1(std::string_view s) { setText(field::kVariable1, s); }
  std::string variable2() const { return text(field::kVariable2); }
  void setVariable2(std::string_view s) { setText(field::kVariable2, s); }
  std::string variableO() const { return text(field::kVariableO); }
  void setVariableO(std::string_view s) { setText(field::kVariableO, s); }

  WindowPosition windowPosition(SavedWindow w) const;
  void setWindowPosition(SavedWindow w, WindowPosition p);

  uint8_t colour(ColourItem item) const { return image_[field::kColours.offset + size_t(item)]; }
  void setColour(ColourItem item, uint8_t attr) { image_[field::kColours.offset + size_t(item)] = attr; }
  std::span<uint8_t> colours() { return bytes(field::kColours); }
  std::span<const uint8_t> colours() const { return bytes(field::kColours); }
  std::span<uint8_t> userColours() { return bytes(field::kUserColours); }
  std::span<const uint8_t> userColours() const { return bytes(field::kUserColours); }
  bool firstRun() const { return byte(field::kFirstRun) == 1; }
  void setFirstRun(bool on) { setByte(field::kFirstRun, on ? 1 : 0); }
  char colourScheme() const { return char(byte(field::kColourScheme)); }
  void setColourScheme(char c) { setByte(field::kColourScheme, uint8_t(c)); }

  bool nextJobKnown() const { return byte(field::kNextJobKnown) == 1; }
  void setNextJobKnown(bool on) { setByte(field::kNextJobKnown, on ? 1 : 0); }
  std::span<uint8_t> nextJob() { return bytes(field::kNextJob); }
  std::span<const uint8_t> nextJob() const { return bytes(field::kNextJob); }

  bool debug() const { return byte(field::kDebug) == 1; }
  void setDebug(bool on) { setByte(field::kDebug, on ? 1 : 0); }
  uint8_t blankerMinutes() const { return byte(field::kBlankerMinutes); }
  void setBlankerMinutes(uint8_t m) { setByte(field::kBlankerMinutes, m); }
  uint8_t fileDisplayMode() const { return byte(field::kFileDisplayMode); }
  void setFileDisplayMode(uint8_t m) { setByte(field::kFileDisplayMode, m); }
  uint8_t toolNestingDepth() const { return byte(field::kToolNestingDepth); }
  void setToolNestingDepth(uint8_t d) { setByte(field::kToolNestingDepth, d); }
  std::span<uint8_t> currentPageHeader() { return bytes(field::kCurrentPageHeader); }
  std::span<const uint8_t> currentPageHeader() const { return bytes(field::kCurrentPageHeader); }

  uint8_t deletedPages() const { return byte(field::kDeletedPages); }
  void setDeletedPages(uint8_t n) { setByte(field::kDeletedPages, n); }
  uint8_t deletedTools() const { return byte(field::kDeletedTools); }
  void setDeletedTools(uint8_t n) { setByte(field::kDeletedTools, n); }
  uint8_t deletedJobs() const { return byte(field::kDeletedJobs); }
  void setDeletedJobs(uint8_t n) { setByte(field::kDeletedJobs, n); }

  bool mouse() const { return byte(field::kMouse) == 1; }
  void setMouse(bool on) { setByte(field::kMouse, on ? 1 : 0); }
  bool safetyMode() const { return byte(field::kSafetyMarker) == kSafetyOn; }
  void setSafetyMode(bool on) { setByte(field::kSafetyMarker, on ? kSafetyOn : kSafetyOff); }
  uint8_t safetyMarker() const { return byte(field::kSafetyMarker); }
  // The 8 stored password bytes (the ninth is the terminating zero).
  std::span<uint8_t> safetyPassword() { return bytes(field::kSafetyPassword); }
  std::span<const uint8_t> safetyPassword() const { return bytes(field::kSafetyPassword); }

  char sortDirection() const { return char(byte(field::kSortDirection)); }
  void setSortDirection(char c) { setByte(field::kSortDirection, uint8_t(c)); }
  uint8_t sortKeyOffset() const { return byte(field::kSortKeyOffset); }
  void setSortKeyOffset(uint8_t o) { setByte(field::kSortKeyOffset, o); }
  uint8_t sortKeyLength() const { return byte(field::kSortKeyLength); }
  void setSortKeyLength(uint8_t n) { setByte(field::kSortKeyLength, n); }
  uint16_t orderLabel() const { return word(field::kOrderLabel); }
  void setOrderLabel(uint16_t o) { setWord(field::kOrderLabel, o); }

  bool keyboardClearing() const { return byte(field::kKeyboardClearing) == 1; }
  void setKeyboardClearing(bool on) { setByte(field::kKeyboardClearing, on ? 1 : 0); }
  uint8_t extraRows() const { return byte(field::kExtraRows); }
  void setExtraRows(uint8_t n) { setByte(field::kExtraRows, n); }
  bool pageScroll() const { return byte(field::kPageScroll) == 1; }
  void setPageScroll(bool on) { setByte(field::kPageScroll, on ? 1 : 0); }
  std::string targetDirectory() const { return text(field::kTargetDirectory); }
  void setTargetDirectory(std::string_view s) { setText(field::kTargetDirectory, s); }
  uint8_t popupBorderStyle() const { return byte(field::kPopupBorderStyle); }
  void setPopupBorderStyle(uint8_t s) { setByte(field::kPopupBorderStyle, s); }
  uint8_t taggedRunState() const { return byte(field::kTaggedRunState); }
  void setTaggedRunState(uint8_t s) { setByte(field::kTaggedRunState, s); }
  uint8_t currentMenu() const { return byte(field::kCurrentMenu); }
  void setCurrentMenu(uint8_t m) { setByte(field::kCurrentMenu, m); }
  uint8_t freezeState() const { return byte(field::kFreezeState); }
  void setFreezeState(uint8_t s) { setByte(field::kFreezeState, s); }
  std::string rowCountText() const;
  void setRowCountText(std::string_view twoDigits);
  bool keyRate() const { return byte(field::kKeyRate) == 1; }
  void setKeyRate(bool on) { setByte(field::kKeyRate, on ? 1 : 0); }
  // 'A'..'Z' with the case of each letter as its mark.
  char driveLetter(int drive) const { return char(image_[field::kDriveLetters.offset + drive]); }
  void setDriveLetter(int drive, char c) { image_[field::kDriveLetters.offset + drive] = uint8_t(c); }
  char hotkeyCase() const { return char(byte(field::kHotkeyCase)); }
  void setHotkeyCase(char c) { setByte(field::kHotkeyCase, uint8_t(c)); }
  bool menuFrozen(size_t menu) const { return image_[field::kMenuFreezeFlags.offset + menu] == 1; }
  void setMenuFrozen(size_t menu, bool on) { image_[field::kMenuFreezeFlags.offset + menu] = on ? 1 : 0; }
  uint16_t mouseX() const { return word(field::kMousePosition, 0); }
  uint16_t mouseY() const { return word(field::kMousePosition, 2); }
  void setMousePosition(uint16_t x, uint16_t y) {
    setWord(field::kMousePosition, x, 0);
    setWord(field::kMousePosition, y, 2);
  }
  bool firstTreeCopy() const { return byte(field::kFirstTreeCopy) == 1; }
  void setFirstTreeCopy(bool on) { setByte(field::kFirstTreeCopy, on ? 1 : 0); }
  uint16_t treeBlockSize() const { return word(field::kTreeBlockSize); }
  void setTreeBlockSize(uint16_t n) { setWord(field::kTreeBlockSize, n); }

 private:
  Image image_;
};

// The block as the installer writes it, before its colour choice.
SettingsBlock initialSettings();
// The installer's monitor answer: the key, upper-cased, becomes the scheme letter; "C"
// takes the colour set, "G" the greyscale set, any other key the monochrome set, written
// as both the current and the user-set colours.
void applyMonitorChoice(SettingsBlock& block, char key);
// The 16-byte tree block that follows a fresh settings block: count 1 and a root "C:\".
std::array<uint8_t, kInitialTreeBlockSize> initialTreeBlock();

}  // namespace settings
