// Text helpers shared by the interpreter's commands.
#include "platform/command/dos_text.h"

#include <cctype>
#include <cstdio>

#include "platform/dos/dos.h"

namespace command {

std::string withCommas(uint64_t n) {
  std::string digits = std::to_string(n);
  std::string r;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits still to be written are a multiple of three, so 1234567
    // gives 1,234,567; i > 0 stops 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) r += ',';
    r += digits[i];
  }
  return r;
}

std::string dateTimeText(uint16_t date, uint16_t time, std::string_view gap) {
  // Year since 1980 sits in the top seven bits, then four for month and five for day: 0x5A21 is
  // 01-01-25.
  int year = 1980 + (date >> 9), month = (date >> 5) & 15, day = date & 31;
  int hour = time >> 11, minute = (time >> 5) & 63;
  char half = hour < 12 ? 'a' : 'p';
  // Hours 0 and 12 both show as 12, told apart by the a or p.
  int h12 = hour % 12 == 0 ? 12 : hour % 12;
  char text[32];
  // The precision bounds gap, which need not be null-terminated; beyond 17 characters it would
  // push the time out of the buffer.
  std::snprintf(text, sizeof text, "%02d-%02d-%02d%.*s%2d:%02d%c", month, day, year % 100,
                static_cast<int>(gap.size()), gap.data(), h12, minute, half);
  return text;
}

std::vector<std::string> splitBatchParameters(std::string_view tail) {
  auto isSeparator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '='; };
  std::vector<std::string> params;
  size_t i = 0;
  while (i < tail.size()) {
    while (i < tail.size() && isSeparator(tail[i])) ++i;
    size_t start = i;
    while (i < tail.size() && !isSeparator(tail[i])) ++i;
    // Runs of separators yield no empty parameters: "a,,b=c" gives a, b, c.
    if (i > start) params.emplace_back(tail.substr(start, i - start));
  }
  return params;
}

void splitDirectory(std::string_view path, std::string& dir, std::string& name) {
  size_t cut = path.find_last_of("\\/");
  // Without a slash, a drive colon ends the directory: "C:FOO" gives "C:" and "FOO".
  if (cut == std::string_view::npos && path.size() >= 2 && path[1] == ':') cut = 1;
  if (cut == std::string_view::npos) {
    dir.clear();
    name = std::string(path);
  } else {
    // The separator stays in dir, so dir + name rebuilds path.
    dir = std::string(path.substr(0, cut + 1));
    name = std::string(path.substr(cut + 1));
  }
}

bool hasWildcards(std::string_view s) {
  return s.find_first_of("*?") != std::string_view::npos;
}

std::string displayPath(std::string_view path) {
  std::string full;
  if (dos::fullPath(path, full) == dos::Error::None) return full;
  // An unresolvable path is still shown, merely uppercased.
  return upper(path);
}

}  // namespace command
