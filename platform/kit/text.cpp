// The kit's string routines: numbers as text and the word wrap of the message box.
#include "platform/kit/text.h"

namespace kit {

std::string numberToText(uint32_t n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

// A rest shorter than the width is the last line; otherwise the line ends after the last
// blank among its first `width` characters, or is cut at the width when it has none.
std::vector<std::string> wordWrap(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  size_t w = static_cast<size_t>(width);
  while (!text.empty()) {
    if (text.size() < w) {
      lines.emplace_back(text);
      break;
    }
    size_t blank = text.substr(0, w).rfind(' ');
    size_t len = blank == std::string_view::npos ? w : blank + 1;
    lines.emplace_back(text.substr(0, len));
    text.remove_prefix(len);
  }
  return lines;
}

}  // namespace kit
