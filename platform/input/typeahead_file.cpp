// Reading and writing the type-ahead file that carries stuffed keys to the next program.
#include "platform/input/typeahead_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace input {

namespace {

// Appends keys to a shared text file and takes them out again, one at a time or all together. Each
// operation opens the path through LockedFile, which asks for an exclusive lock, and does its
// reading, cutting and writing on that one descriptor before closing it. Takers read the whole
// text, walk it by line through parseLine and write back what they leave. Nothing is kept in
// memory between calls, so the file alone holds the queue.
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
std::optional<KeyEvent> parseLine(const std::string& line) {
  unsigned code = 0, shift = 0;
  char extra = 0;
  // The third conversion must fail: "0041 02" gives 2, while "0041 02 x" gives 3 and is refused.
  if (std::sscanf(line.c_str(), "%x %x %c", &code, &shift, &extra) != 2) return std::nullopt;
  // Checked before the casts, which would otherwise turn a shift of 102 into a valid-looking 02.
  if (code > 0xFFFF || shift > 0xFF) return std::nullopt;
  return KeyEvent{static_cast<KeyCode>(code), static_cast<uint8_t>(shift)};
}

// The file opened and locked for the caller; closing the descriptor drops the lock.
class LockedFile {
 public:
  // Without O_CLOEXEC a program started meanwhile would inherit the descriptor and keep the lock
  // held.
  LockedFile(const std::string& path, int flags) : fd_(::open(path.c_str(), flags | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~LockedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  int fd() const { return fd_; }
  // Clears fd_ first so that the destructor does not close the same number again.
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> typeaheadPath() {
  const char* p = std::getenv("DOS_TYPEAHEAD");
  if (p == nullptr || *p == '\0') return std::nullopt;
  return std::string(p);
}

bool appendTypeahead(const std::string& path, const std::vector<KeyEvent>& keys) {
  LockedFile f(path, O_WRONLY | O_CREAT | O_APPEND);
  if (f.fd() < 0) return false;
  std::string text;
  char line[16];
  for (const auto& k : keys) {
    std::snprintf(line, sizeof line, "%04X %02X\n", k.code, k.shift);
    text += line;
  }
  bool ok = writeAll(f.fd(), text);
  // Closing comes first in the test so that it happens after a failed write too.
  return f.close() && ok;
}

std::optional<KeyEvent> takeTypeahead(const std::string& path) {
  LockedFile f(path, O_RDWR);
  if (f.fd() < 0) return std::nullopt;
  std::string text = readAll(f.fd());
  std::optional<KeyEvent> key;
  size_t pos = 0;
  while (!key && pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    key = parseLine(text.substr(pos, end - pos));
    pos = end + 1;
  }
  // A last line without a newline leaves pos at size + 1, where substr would throw.
  std::string rest = pos < text.size() ? text.substr(pos) : std::string();
  // Reading left the offset at the old end; writing there after the cut would put a run of zero
  // bytes before the remaining keys.
  if (::ftruncate(f.fd(), 0) != 0 || ::lseek(f.fd(), 0, SEEK_SET) != 0 || !writeAll(f.fd(), rest))
    return std::nullopt;  // left as it was read: the key is not taken twice nor lost
  return key;
}

std::vector<KeyEvent> takeAllTypeahead(const std::string& path) {
  LockedFile f(path, O_RDWR);
  if (f.fd() < 0) return {};
  std::string text = readAll(f.fd());
  if (text.empty() || ::ftruncate(f.fd(), 0) != 0) return {};
  std::vector<KeyEvent> keys;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    if (auto k = parseLine(text.substr(pos, end - pos))) keys.push_back(*k);
    pos = end + 1;
  }
  return keys;
}

}  // namespace input
