// The 36-byte record of one entry in the file window, and its line text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/files/directory_scan.h"

namespace files {

// Names and sizes are kept as display text so that sorting compares bytes and drawing
// copies them. A size of nine digits or more shows in a unit, which no longer orders
// byte by byte, so the size itself is kept beside it: the orders compare the size text's
// bytes as that size (file_order.cpp).
struct FileEntry {
  char name[9];       // base name, blank padded
  char ext[3];        // extension, blank padded
  uint8_t attr;       // DOS attribute byte
  char sizeText[8];   // right-aligned decimal (sizeText()), or 0x11 "DIR" 0x10 and blanks
  uint8_t year;       // year - 1980
  uint8_t month;
  uint8_t day;
  uint8_t hour;
  uint8_t minute;
  uint8_t sizeBytes[8];  // the size in bytes, least significant first; 0 for a directory
  char blank;
  char tag;           // '>' tagged, ' ' not

  bool isDirectory() const { return (attr & 0x10) != 0; }
  bool tagged() const { return tag == '>'; }
  uint64_t size() const;
  // NAME.EXT, or NAME alone without an extension.
  std::string fileName() const;
  // The 12 bytes of name and extension for a NAME.EXT text (the form names are found by).
  static std::string nameField(std::string_view fileName);
};
static_assert(sizeof(FileEntry) == 36);

FileEntry makeFileEntry(const FoundEntry& found);

// A file's size in 8 columns, right-aligned: the bytes below 100,000,000, else whole
// kilobytes of 1000 bytes (" 123456K") up to 9,999,999K, then megabytes, gigabytes, ...
std::string sizeText(uint64_t size);

enum class DisplayMode : uint8_t { DateTime = 0, Attributes = 1 };

// The window's 29 columns for an entry.
std::string fileLineText(const FileEntry& entry, DisplayMode mode);

// The four letters a r h s, '-' where the attribute is off.
std::string attributeLetters(uint8_t attr);

}  // namespace files
