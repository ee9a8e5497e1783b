// Console output: CP437 text to standard output.
#include "platform/console/console_out.h"

#include <unistd.h>

#include <cerrno>

#include "platform/text/utf8.h"

namespace console {

namespace {

void writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // a closed pipe or a full disk: the output is lost, the batch goes on
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

void out(std::string_view text) {
  if (!::isatty(STDOUT_FILENO)) {
    writeAll(text);
    return;
  }
  std::string utf8 = text::toUtf8(text);
  writeAll(utf8);
}

void outLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  out(line);
}

}  // namespace console
