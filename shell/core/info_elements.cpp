// The twelve information elements: variables, counts, sizes, free space, mask, paths, order.
#include <string>

#include "shell/core/main_screen.h"

namespace core {
namespace {

// Turns pieces of shell state into text at fixed places on the main screen. drawElement takes a
// redraw bit, looks up place and content in kElements, and has numbers and paths fitted by
// numberElement and pathElement. Drawing a variable or the mask also changes the settings, since
// paddedField stores the padded text.
enum class Content { VariableO, Variable1, FileCount, TotalSize, FreeSpace, Mask, Path, Variable2, Order,
                     FileMeaning, TaggedCount, Target };

struct Element {
  int row, col, width;
  Content content;
};

// Indexed by redraw bit - 1.
constexpr Element kElements[12] = {
    {24, 37, 12, Content::VariableO}, {24, 5, 12, Content::Variable1}, {21, 60, 4, Content::FileCount},
    {21, 70, 8, Content::TotalSize},  {21, 36, 10, Content::FreeSpace}, {4, 54, 12, Content::Mask},
    {3, 54, 23, Content::Path},       {24, 21, 12, Content::Variable2}, {4, 74, 4, Content::Order},
    {21, 15, 5, Content::FileMeaning}, {21, 55, 4, Content::TaggedCount}, {24, 53, 17, Content::Target},
};

constexpr size_t kPaddedText = 12;

// Elements kept padded in their own storage, as the settings file then holds them.
std::string paddedField(Shell& shell, Field f) {
  std::string text = shell.settings.text(f);
  if (text.size() < kPaddedText) text.resize(kPaddedText, ' ');
  shell.settings.setText(f, text);
  return text;
}

}  // namespace

// Up to six digits are shown as they are; from seven on, thousands are cut off, not rounded. With
// width 8, 1234567 gives " 1234 KB" and 123456789012 gives "  123 GB".
std::string numberElement(uint64_t n, int width) {
  std::string digits = std::to_string(n);
  if (digits.size() >= 7) {
    // Three digits fewer for each larger unit, until the number fits: none in front is lost.
    constexpr std::string_view kUnits[] = {" KB", " MB", " GB", " TB", " PB", " EB"};
    size_t unit = 0;
    digits.resize(digits.size() - 3);
    // The added 3 is the length of a unit with its blank. A step needs more than three digits, so
    // at least one is left.
    while (digits.size() + 3 > size_t(width) && digits.size() > 3 && unit + 1 < std::size(kUnits)) {
      digits.resize(digits.size() - 3);
      ++unit;
    }
    digits += kUnits[unit];
  }
  return digits.size() < size_t(width) ? std::string(size_t(width) - digits.size(), ' ') + digits : digits;
}

// Keeps the end of a long path and marks the cut with a star: at width 17, C:\ALPHA\BETA\GAMMA
// becomes *ALPHA\BETA\GAMMA. The width must be at least 1.
std::string pathElement(std::string_view path, int width) {
  std::string text(path);
  if (!text.empty() && text.back() == '\\') text.pop_back();
  if (text.size() > size_t(width)) {
    text = text.substr(text.size() - size_t(width));
    text[0] = '*';
  }
  return text;
}

void drawElement(Shell& shell, int bit) {
  const Element& e = kElements[bit - 1];
  SettingsBlock& s = shell.settings;
  const WindowRecord& files = shell.window(kFilesWindow);
  const uint16_t tagged = shell.fileManager().taggedCount();
  std::string text;
  switch (e.content) {
    case Content::VariableO: text = paddedField(shell, field::kVariableO); break;
    case Content::Variable1: text = paddedField(shell, field::kVariable1); break;
    case Content::Variable2: text = paddedField(shell, field::kVariable2); break;
    case Content::Mask: text = paddedField(shell, field::kFileMask); break;
    case Content::FileCount: {
      text = numberElement(files.itemCount, e.width);
      // The count stands flush left after its slash: "   7" becomes "7" and is padded on the right
      // below.
      text.erase(0, text.find_first_not_of(' '));
      break;
    }
    case Content::TotalSize:
      text = numberElement(shell.fileManager().totalSize(), e.width);
      break;
    case Content::FreeSpace: {
      uint64_t bytes = 0;
      if (dos::freeSpace64(-1, bytes) != dos::Error::None) bytes = 0;
      text = numberElement(bytes, e.width);
      break;
    }
    case Content::Path:
      if (shell.menu.singleWindowMode) return;
      text = pathElement(s.currentPath(), e.width);
      break;
    case Content::Target:
      if (shell.menu.singleWindowMode) return;
      text = pathElement(s.targetDirectory(), e.width);
      break;
    case Content::Order: {
      // The setting is a character offset into kOrderLabels, not a label number; substr throws for
      // a start past the end, hence the limit.
      size_t at = std::min<size_t>(s.orderLabel(), 15);
      text = std::string(kOrderLabels.substr(at, 4));
      break;
    }
    // Both texts are 12 long, more than the 5 in the table, so either one fully covers the other.
    case Content::FileMeaning: text = tagged == 0 ? "Current File" : "Tagged Files"; break;
    case Content::TaggedCount: text = numberElement(tagged, e.width); break;
  }
  // The blanks wipe the rest of a longer old value. Text wider than the element is not cut.
  if (text.size() < size_t(e.width)) text.resize(size_t(e.width), ' ');
  shell.video().writeChars(shell.layout.mainRow(e.row), e.col, text);
}

}  // namespace core
