// LF text to CR LF text, checked for what the viewer shows well.
#include "dist/maker/dos_text.h"

namespace distmaker {

// Takes the source line by line, drops one CR before the LF, checks bytes and width, and appends
// the line with CR LF. A last line without LF is ended as well, and an empty source gives an empty
// output. After a refusal, out holds the lines before the bad one.
bool makeDosText(std::string_view source, std::string& out, std::string& error) {
  constexpr size_t kWidth = 80;
  out.clear();
  int number = 0;
  while (!source.empty()) {
    size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (unsigned char c : line) {
      if (c < 0x20 || c > 0x7E) {
        error = "line " + std::to_string(number) + ": character " + std::to_string(c);
        return false;
      }
    }
    if (line.size() > kWidth) {
      error = "line " + std::to_string(number) + " is wider than 80 columns";
      return false;
    }
    out.append(line).append("\r\n");
  }
  return true;
}

}  // namespace distmaker
