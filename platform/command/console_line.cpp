// Reading a line from standard input: the terminal's own line editing, one byte at a time so
// that nothing after the line is taken from the next reader.
#include "platform/command/console_line.h"

#include <unistd.h>

#include <cerrno>

#include "platform/console/console_out.h"
#include "platform/text/utf8.h"

namespace command {

std::optional<std::string> readConsoleLine(bool show) {
  std::string line;
  bool gotAny = false;
  for (;;) {
    char c = 0;
    ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    gotAny = true;
    if (c == '\n') break;
    line += c;
  }
  if (!gotAny) {
    console::out("\r\n");
    return std::nullopt;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  line = text::toCp437(line);
  if (show && !::isatty(STDIN_FILENO)) console::outLine(line);
  return line;
}

}  // namespace command
