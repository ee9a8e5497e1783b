// Showing a command's usage.
#include "platform/command/usage_text.h"

#include "platform/command/console_out.h"

namespace command {

// Cuts the text at each LF and hands the pieces to outLine; a final LF adds no empty line.
void showUsage(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    outLine(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace command
