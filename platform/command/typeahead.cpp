// Reading and writing the type-ahead file that carries stuffed keys to the next program.
#include "platform/command/typeahead.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace command {

namespace {

// Keeps stuffed keys in a text file that one program appends to and another takes from.
// appendTypeahead writes a line for each key; takeTypeahead reads the whole file, takes the first
// line parseLine accepts and writes back what follows. Both work on raw descriptors, where
// interrupted calls are repeated and a partial write is continued from where it stopped.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A read error ends the loop just as the end of the file does, so the bytes read so far are
// returned.
std::string readAll(int fd) {
  std::string s;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    s.append(buf, static_cast<size_t>(n));
  }
  return s;
}

// One line "CCCC SS"; a damaged line is skipped rather than typed.
std::optional<input::KeyEvent> parseLine(const std::string& line) {
  unsigned code = 0, shift = 0;
  char extra = 0;
  // The third field catches trailing text: "0166 04" converts two fields and passes, "0166 04 z"
  // converts three and "0166" one, so both are refused.
  if (std::sscanf(line.c_str(), "%x %x %c", &code, &shift, &extra) != 2) return std::nullopt;
  if (code > 0xFFFF || shift > 0xFF) return std::nullopt;
  return input::KeyEvent{static_cast<input::KeyCode>(code), static_cast<uint8_t>(shift)};
}

}  // namespace

std::optional<std::string> typeaheadPath() {
  const char* p = std::getenv("DOS_TYPEAHEAD");
  if (p == nullptr || *p == '\0') return std::nullopt;
  return std::string(p);
}

bool appendTypeahead(const std::string& path, const std::vector<input::KeyEvent>& keys) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::string text;
  char line[16];
  for (const auto& k : keys) {
    std::snprintf(line, sizeof line, "%04X %02X\n", k.code, k.shift);
    text += line;
  }
  bool ok = writeAll(fd, text);
  // The close result counts too, because a write error may be reported only then.
  return ::close(fd) == 0 && ok;
}

std::optional<input::KeyEvent> takeTypeahead(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text = readAll(fd);
  std::optional<input::KeyEvent> key;
  size_t pos = 0;
  // Damaged lines ahead of the key are removed with it: "oops\n0166 04\n000D 00\n" returns 0166 04
  // and leaves "000D 00\n".
  while (!key && pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    key = parseLine(text.substr(pos, end - pos));
    pos = end + 1;
  }
  // pos is one past the size when the last line has no line end, and substr would throw there.
  std::string rest = pos < text.size() ? text.substr(pos) : std::string();
  // Without the seek, the rest would be written at the old offset, behind a gap of zero bytes.
  if (::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0) writeAll(fd, rest);
  ::close(fd);
  return key;
}

}  // namespace command
