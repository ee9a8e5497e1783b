// The 36-byte record of one entry in the file window, and its line text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/files/directory_scan.h"

namespace files {

// Names and sizes are kept as display text so that sorting compares bytes and drawing
// copies them: the right-aligned size text orders numerically byte by byte, and a
// directory's size text begins with code 17, below the blank and the digits.
struct FileEntry {
  char name[9];       // base name, blank padded
  char ext[3];        // extension, blank padded
  uint8_t attr;       // DOS attribute byte
  char sizeText[8];   // right-aligned decimal, or 0x11 "DIR" 0x10 and blanks
  uint8_t year;       // year - 1980
  uint8_t month;
  uint8_t day;
  uint8_t hour;
  uint8_t minute;
  char blank[9];
  char tag;           // '>' tagged, ' ' not

  bool isDirectory() const { return (attr & 0x10) != 0; }
  bool tagged() const { return tag == '>'; }
  // NAME.EXT, or NAME alone without an extension.
  std::string fileName() const;
  // The 12 bytes of name and extension for a NAME.EXT text (the form names are found by).
  static std::string nameField(std::string_view fileName);
};
static_assert(sizeof(FileEntry) == 36);

FileEntry makeFileEntry(const FoundEntry& found);

enum class DisplayMode : uint8_t { DateTime = 0, Attributes = 1 };

// The window's 29 columns for an entry.
std::string fileLineText(const FileEntry& entry, DisplayMode mode);

// The four letters a r h s, '-' where the attribute is off.
std::string attributeLetters(uint8_t attr);

}  // namespace files
