// The 36-byte record of one entry in the file window, and its line text.
#include "shell/files/file_entry.h"

#include <algorithm>
#include <cstring>

#include "platform/text/trim.h"

namespace files {

namespace {

// Turns a found directory entry into a fixed record of blank-padded text and small numbers, and
// the record into a line of the file window. makeFileEntry fills it through nameField and
// sizeText, fileLineText lays it out, and fileName and size win back the plain values. The text
// fields have no terminating zero, so they are read with explicit lengths.
void twoDigits(std::string& out, int value) {
  out.push_back(static_cast<char>('0' + (value / 10) % 10));
  out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

std::string FileEntry::fileName() const {
  std::string text = text::trimRight(std::string_view(name, sizeof name));
  std::string extension = text::trimRight(std::string_view(ext, sizeof ext));
  if (!extension.empty()) text += "." + extension;
  return text;
}

std::string FileEntry::nameField(std::string_view fileName) {
  std::string field(12, ' ');
  // The first dot divides the name: "README.TXT" becomes "README", three blanks and "TXT". Longer
  // parts are cut to 9 and 3 characters.
  const size_t dot = fileName.find('.');
  std::string_view base = fileName.substr(0, dot);
  std::copy_n(base.begin(), std::min<size_t>(base.size(), 9), field.begin());
  if (dot != std::string_view::npos) {
    std::string_view extension = fileName.substr(dot + 1);
    std::copy_n(extension.begin(), std::min<size_t>(extension.size(), 3), field.begin() + 9);
  }
  return field;
}

uint64_t FileEntry::size() const {
  uint64_t n = 0;
  // Goes from the last, most significant byte down: a lowest pair of 0x10, 0x27 gives 0x27 and
  // then 0x2710, which is 10000.
  for (size_t i = sizeof sizeBytes; i-- > 0;) n = n << 8 | sizeBytes[i];
  return n;
}

std::string sizeText(uint64_t size) {
  std::string text = std::to_string(size);
  if (size >= 100'000'000) {
    // Three digits fewer for each unit, as the information elements drop them.
    uint64_t n = size / 1000;
    const char* unit = "KMGTPE";
    // Seven digits and a unit fill the 8 columns, so the padding count below cannot go negative.
    // 12,000,000,000 is first 12000000K, one digit too many, and becomes 12000M; the digits
    // dropped are cut, not rounded.
    while (n > 9'999'999) {
      n /= 1000;
      ++unit;
    }
    text = std::to_string(n) + *unit;
  }
  return std::string(8 - text.size(), ' ') + text;
}

FileEntry makeFileEntry(const FoundEntry& found) {
  FileEntry e;
  // Blanks also go into the tag, so a new entry starts untagged.
  std::memset(&e, ' ', sizeof e);
  const std::string field = FileEntry::nameField(found.name);
  std::memcpy(e.name, field.data(), 12);
  e.attr = found.attr;
  if (e.isDirectory()) {
    // The literal is split after \x11 because the D of DIR would otherwise be read as another hex
    // digit.
    std::memcpy(e.sizeText, "\x11" "DIR\x10   ", 8);
    std::memset(e.sizeBytes, 0, sizeof e.sizeBytes);
  } else {
    std::memcpy(e.sizeText, sizeText(found.size).data(), 8);
    for (size_t i = 0; i < sizeof e.sizeBytes; ++i) e.sizeBytes[i] = static_cast<uint8_t>(found.size >> (8 * i));
  }
  // DOS packs day, month and year into 5, 4 and 7 bits: 0x5A21 gives day 1, month 1, year 45,
  // which is 2025. The seconds in the time word are not kept.
  e.day = static_cast<uint8_t>(found.date & 0x1F);
  e.month = static_cast<uint8_t>((found.date >> 5) & 0x0F);
  e.year = static_cast<uint8_t>((found.date >> 9) & 0x7F);
  e.minute = static_cast<uint8_t>((found.time >> 5) & 0x3F);
  e.hour = static_cast<uint8_t>((found.time >> 11) & 0x1F);
  return e;
}

std::string attributeLetters(uint8_t attr) {
  std::string letters = "----";
  if (attr & 0x20) letters[0] = 'a';
  if (attr & 0x01) letters[1] = 'r';
  if (attr & 0x02) letters[2] = 'h';
  if (attr & 0x04) letters[3] = 's';
  return letters;
}

std::string fileLineText(const FileEntry& e, DisplayMode mode) {
  std::string line;
  // Name, extension and their separators take 14 columns and either mode adds 15.
  line.reserve(29);
  if (e.tagged())
    line.push_back('>');
  else if (e.attr & 0x06)
    line.push_back('!');
  else
    line.push_back(' ');
  line.append(e.name, 8);
  line.push_back(' ');
  line.append(e.ext, 3);
  line.push_back(' ');
  if (mode == DisplayMode::DateTime) {
    line.push_back(e.isDirectory() ? '\x11' : ' ');
    twoDigits(line, e.month);
    line.push_back('-');
    twoDigits(line, e.day);
    line.push_back('-');
    twoDigits(line, (1980 + e.year) % 100);
    line.push_back(' ');
    twoDigits(line, e.hour);
    line.push_back(':');
    twoDigits(line, e.minute);
  } else {
    line.append(e.sizeText, 8);
    line.append("  ");
    line += attributeLetters(e.attr);
    line.push_back(' ');
  }
  return line;
}

}  // namespace files
