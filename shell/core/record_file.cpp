// System files: naming, opening, line reads, record search through a 64 KB chunk, writes.
#include "shell/core/record_file.h"

#include <algorithm>
#include <cstring>

#include "platform/text/letter_case.h"
#include "shell/core/fatal_error.h"

namespace core {
namespace {

// Finds, reads, writes and replaces the shell's data files in the home directory. Line reads and
// record searches share one line buffer and one filePos in shell.files, so a caller sets filePos,
// or seeks, before it searches. A whole file is replaced by writing a .NEW file beside it and
// swapping that in; opening a missing file looks for such a leftover before giving up. Many
// failures end in a fatal message, while the functions with a dos::Error result leave that choice
// to their caller.
constexpr uint8_t kCtrlZ = 0x1A;

// The buffer needs room for n + 1 bytes, as the closing zero goes after the data; lineLength does
// not count it.
void storeLine(Shell& shell, const uint8_t* data, size_t n) {
  std::memcpy(shell.files.lineBuffer.data(), data, n);
  shell.files.lineBuffer[n] = 0;
  shell.files.lineLength = n;
}

// The first position at or after filePos where the key occurs, letters folded.
std::optional<uint32_t> locate(Shell& shell, dos::Handle h, std::string_view key) {
  if (key.empty()) return shell.files.filePos;
  const std::string folded = text::upper(key);
  dos::Block chunk = allocateBlock(shell, kSearchChunk / 16);
  uint32_t start = shell.files.filePos;
  std::optional<uint32_t> found;
  for (;;) {
    uint32_t pos = 0;
    if (dos::seek(h, int32_t(start), dos::Origin::Start, pos) != dos::Error::None) {
      releaseBlock(shell, chunk);
      fatalReadWriteError(shell);
    }
    uint32_t n = 0;
    if (dos::read(h, chunk.data, kSearchChunk, n) != dos::Error::None) {
      releaseBlock(shell, chunk);
      fatalReadWriteError(shell);
    }
    if (n < folded.size()) break;
    const uint8_t* data = chunk.data;
    for (uint32_t i = 0; i + folded.size() <= n; ++i) {
      if (text::upper(char(data[i])) != folded[0]) continue;
      size_t k = 1;
      while (k < folded.size() && text::upper(char(data[i + k])) == folded[k]) ++k;
      if (k == folded.size()) {
        found = start + i;
        break;
      }
    }
    // A read below the full chunk has reached the end of the file. Otherwise the next chunk starts
    // key length less one byte before the border: for 9 bytes, at 65536 - 8 = 65528.
    if (found || n < kSearchChunk) break;
    // Overlap so that a key across the chunk border is still seen.
    start += n - uint32_t(folded.size() - 1);
  }
  releaseBlock(shell, chunk);
  return found;
}

}  // namespace

std::string systemPath(const Shell& shell, std::string_view name) {
  return shell.run.homeDir + std::string(name);
}

// Only a missing file is worth a recovery and a second open; other errors go straight to the
// message, and the second open's error replaces the first.
dos::Handle openSystemFile(Shell& shell, std::string_view name, dos::Access access) {
  std::string path = systemPath(shell, name);
  (void)dos::setAttributes(path, 0);
  dos::Handle h = -1;
  dos::Error e = dos::open(path, access, h);
  // A save or compaction cut short by a crash left the file beside under another name.
  if (e == dos::Error::FileNotFound && recoverSystemFile(shell, name)) e = dos::open(path, access, h);
  if (e == dos::Error::None) return h;
  fatalFileError(shell, name, e);
  // Reached when fatalFileError comes back, as it does for a tolerated failure; callers that set
  // the flag must check for -1.
  return -1;
}

dos::Handle createSystemFile(Shell& shell, std::string_view name) {
  std::string path = systemPath(shell, name);
  (void)dos::setAttributes(path, 0);
  dos::Handle h = -1;
  dos::Error e = dos::create(path, 0, h);
  if (e == dos::Error::None) return h;
  fatalFileError(shell, name, e);
  return -1;
}

void closeFile(dos::Handle h) {
  if (h >= 0) (void)dos::close(h);
}

std::string readSystemFile(Shell& shell, std::string_view name) {
  dos::Handle h = openSystemFile(shell, name, dos::Access::Read);
  std::string bytes;
  for (;;) {
    char buf[4096];
    uint32_t n = 0;
    if (dos::read(h, buf, sizeof buf, n) != dos::Error::None) {
      closeFile(h);
      fatalReadWriteError(shell);
    }
    if (n == 0) break;
    bytes.append(buf, n);
  }
  closeFile(h);
  return bytes;
}

namespace {

// Swaps what follows the last dot: C:\KZ\KZ_TODO.DAT with NEW gives C:\KZ\KZ_TODO.NEW. The name
// must have a dot.
std::string besideName(const std::string& path, std::string_view ext) {
  return path.substr(0, path.rfind('.') + 1) + std::string(ext);
}

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> bytesOf(const std::string& path) {
  dos::Handle h = -1;
  // No message here: without the old bytes tryReplaceSystemFile finds no match and goes on to
  // write.
  if (dos::open(path, dos::Access::Read, h) != dos::Error::None) return std::nullopt;
  std::string bytes;
  for (;;) {
    char buf[4096];
    uint32_t n = 0;
    if (dos::read(h, buf, sizeof buf, n) != dos::Error::None) {
      (void)dos::close(h);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buf, n);
  }
  (void)dos::close(h);
  return bytes;
}

}  // namespace

dos::Error writeNewSystemFile(Shell& shell, std::string_view name, std::string_view bytes, bool flush) {
  const std::string newPath = besideName(systemPath(shell, name), "NEW");
  (void)dos::setAttributes(newPath, 0);
  dos::Handle h = -1;
  dos::Error e = dos::create(newPath, 0, h);
  if (e != dos::Error::None) return e;
  uint32_t done = 0;
  e = dos::write(h, bytes.data(), uint32_t(bytes.size()), done);
  // DOS reports a full disk as a successful write with a smaller count, so the count has to be
  // checked too.
  if (e == dos::Error::None && done != bytes.size()) e = dos::Error::DiskFull;
  if (e == dos::Error::None && flush) e = dos::commitFile(h);
  if (dos::Error c = dos::close(h); e == dos::Error::None) e = c;
  // A partial .NEW must not stay: recoverSystemFile would take it for a complete save if the main
  // file were missing.
  if (e != dos::Error::None) (void)dos::deleteFileForReal(newPath);
  return e;
}

dos::Error tryReplaceSystemFile(Shell& shell, std::string_view name, std::initializer_list<std::string_view> parts,
                                bool flush) {
  const std::string path = systemPath(shell, name);
  std::string bytes;
  for (std::string_view part : parts) bytes += part;
  // A save that changes nothing costs neither a write nor a flush.
  if (std::optional<std::string> old = bytesOf(path); old && *old == bytes) return dos::Error::None;
  if (dos::Error e = writeNewSystemFile(shell, name, bytes, flush); e != dos::Error::None) return e;
  (void)dos::setAttributes(path, 0);
  const std::string newPath = besideName(path, "NEW");
  dos::Error e = dos::replaceFile(newPath, path, flush);
  if (e != dos::Error::None) (void)dos::deleteFileForReal(newPath);
  return e;
}

void replaceSystemFile(Shell& shell, std::string_view name, std::initializer_list<std::string_view> parts) {
  if (dos::Error e = tryReplaceSystemFile(shell, name, parts); e != dos::Error::None) fatalFileError(shell, name, e);
}

void commitSystemFile(Shell& shell, dos::Handle h) {
  if (dos::commitFile(h) != dos::Error::None) fatalReadWriteError(shell);
}

bool recoverSystemFile(Shell& shell, std::string_view name) {
  const std::string path = systemPath(shell, name);
  // .NEW comes first because it holds the later contents; .BAK is the file as it was before a
  // compaction. If the swap fails for .NEW, .BAK still gets its turn.
  for (std::string_view ext : {"NEW", "BAK"}) {
    const std::string beside = besideName(path, ext);
    uint8_t attr = 0;
    if (dos::getAttributes(beside, attr) != dos::Error::None || (attr & dos::kDirectory)) continue;
    (void)dos::setAttributes(beside, 0);
    if (dos::replaceFile(beside, path) == dos::Error::None) return true;
  }
  return false;
}

void seekStart(Shell& shell, dos::Handle h) { seekTo(shell, h, dos::Origin::Start, 0); }

void seekTo(Shell& shell, dos::Handle h, dos::Origin origin, int32_t offset) {
  uint32_t pos = 0;
  if (dos::seek(h, offset, origin, pos) != dos::Error::None) fatalReadWriteError(shell);
  // Set only after the seek has worked, from the position DOS reports: Origin::End with offset 0
  // gives the file's size.
  shell.files.filePos = pos;
}

std::optional<size_t> readLine(Shell& shell, dos::Handle h) {
  uint8_t buf[RecordFiles::kLineSize];
  uint32_t n = 0;
  if (dos::read(h, buf, sizeof buf, n) != dos::Error::None) fatalReadWriteError(shell);
  if (n == 0) return std::nullopt;
  const uint8_t* cr = static_cast<const uint8_t*>(std::memchr(buf, '\r', n));
  if (cr) {
    size_t len = size_t(cr - buf);
    size_t used = len + 1;
    if (used < n && buf[used] == '\n') ++used;
    uint32_t pos = 0;
    // The read took up to a full buffer, so the position goes back to the next line: 500 bytes
    // read and a CR LF after 5 characters give 7 - 500 = -493.
    if (dos::seek(h, int32_t(used) - int32_t(n), dos::Origin::Current, pos) != dos::Error::None)
      fatalReadWriteError(shell);
    storeLine(shell, buf, len);
    return len;
  }
  // No CR in the bytes read: this is a piece of a longer line or the file's last line, and the
  // position already stands after it.
  size_t len = n;
  if (buf[len - 1] == kCtrlZ) {
    --len;
    if (len == 0) return std::nullopt;
  }
  storeLine(shell, buf, len);
  return len;
}

// The view points into the shared buffer, so the next readLine or findRecord changes its contents.
std::string_view lastLine(const Shell& shell) {
  return {shell.files.lineBuffer.data(), shell.files.lineLength};
}

std::optional<std::string_view> findRecord(Shell& shell, dos::Handle h, std::string_view key) {
  std::optional<uint32_t> at = locate(shell, h, key);
  if (!at) {
    // The DOS position moved; put it back where the scan stands.
    uint32_t pos = 0;
    (void)dos::seek(h, int32_t(shell.files.filePos), dos::Origin::Start, pos);
    return std::nullopt;
  }
  seekTo(shell, h, dos::Origin::Start, int32_t(*at));
  std::optional<size_t> len = readLine(shell, h);
  // An empty key at the end of the file is found with no line behind it; the buffer is emptied so
  // that the previous line is not returned.
  if (!len) storeLine(shell, nullptr, 0);
  // The line end is not counted, so filePos stands at the CR while the DOS position is past it.
  // The next search skips further occurrences within this line.
  shell.files.filePos = *at + uint32_t(shell.files.lineLength);
  return lastLine(shell);
}

void writeBytes(Shell& shell, dos::Handle h, const void* data, uint32_t count) {
  uint32_t done = 0;
  if (dos::write(h, data, count, done) != dos::Error::None || done != count)
    fatalReadWriteError(shell);
}

void writeLineEnd(Shell& shell, dos::Handle h) { writeBytes(shell, h, "\r\n", 2); }

dos::Block allocateBlock(Shell& shell, uint32_t paragraphs) {
  dos::Block b;
  if (dos::allocate(paragraphs, b) != dos::Error::None) fatalMemoryError(shell);
  return b;
}

void releaseBlock(Shell&, dos::Block& block) {
  if (block.data == nullptr) return;
  // A block DOS will not take back costs only memory; the shell goes on.
  (void)dos::release(block);
  block = dos::Block{};
}

void appendOnOwnLine(Shell& shell, dos::Handle h, std::string text) {
  seekTo(shell, h, dos::Origin::End, 0);
  uint32_t size = shell.files.filePos;
  if (size > 0) {
    char tail[2] = {0, 0};
    uint32_t want = std::min<uint32_t>(size, 2), n = 0;
    seekTo(shell, h, dos::Origin::End, -static_cast<int32_t>(want));
    if (dos::read(h, tail + 2 - want, want, n) != dos::Error::None || n != want) fatalReadWriteError(shell);
    // A bare LF does not end a line, since readLine splits at the CR.
    bool ended = tail[1] == '\r' || (tail[1] == '\n' && tail[0] == '\r');
    if (!ended) text.insert(0, "\r\n");
    seekTo(shell, h, dos::Origin::End, 0);
  }
  uint32_t done = 0;
  if (dos::write(h, text.data(), uint32_t(text.size()), done) != dos::Error::None || done != text.size()) {
    // A full disk must not leave half a record behind: the file is cut back to its size.
    uint32_t pos = 0;
    // In DOS a write of zero bytes ends the file at the current position, so the cut is made only
    // after the seek to the old size has worked.
    if (dos::seek(h, int32_t(size), dos::Origin::Start, pos) == dos::Error::None) (void)dos::write(h, "", 0, done);
    fatalReadWriteError(shell);
  }
}

}  // namespace core
