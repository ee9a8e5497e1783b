// Reading the input of the text programs.
#include "platform/command/program_input.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text/utf8.h"

namespace command {

// Two readers collect raw bytes in 16 KB blocks, one from a DOS handle and one from standard
// input, and textLines cuts such a text into lines. Both readers leave a Ctrl+Z in what they
// return; textLines is what drops it and everything behind it.
dos::Error readDosFile(std::string_view path, std::string& out) {
  out.clear();
  dos::Handle h = 0;
  if (dos::Error e = dos::open(path, dos::Access::Read, h); e != dos::Error::None) return e;
  char buf[16384];
  dos::Error result = dos::Error::None;
  for (;;) {
    uint32_t done = 0;
    if (dos::Error e = dos::read(h, buf, sizeof buf, done); e != dos::Error::None) {
      // The loop is left rather than the function, so the handle is still closed; `out` keeps what
      // was read before the error.
      result = e;
      break;
    }
    if (done == 0) break;
    out.append(buf, done);
  }
  dos::close(h);
  return result;
}

std::string readStandardInput() {
  bool terminal = ::isatty(STDIN_FILENO);
  // Ctrl+Z ends the text as on DOS instead of stopping the interpreter.
  termios saved{};
  bool keepSignals = terminal && ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (keepSignals) {
    termios t = saved;
    t.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &t);
  }
  std::string text;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    // Redirected input is read to its real end even when it contains this byte.
    if (terminal && text.find('\x1A') != std::string::npos) break;
  }
  if (keepSignals) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  // Converted once at the end, since a UTF-8 character may be split between two reads.
  return terminal ? text::toCp437(text) : text;
}

std::vector<std::string> textLines(std::string_view text) {
  text = text.substr(0, text.find('\x1A'));
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // For "A\r\nB" the first pass has end 2 and next 3, the second next 4, the size, which stops
    // the loop. "A\n" gives one line, with no empty one after it.
    size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = next;
  }
  return lines;
}

}  // namespace command
