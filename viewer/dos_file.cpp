// DOS file reading for the viewer: seeks only when the position changes.
#include "viewer/dos_file.h"

#include <cstdint>

namespace viewer {

namespace {
constexpr uint64_t kUnknown = UINT64_MAX;  // the position after a failed read or seek
}  // namespace

DosFile::~DosFile() { close(); }

dos::Error DosFile::open(std::string_view path) {
  close();
  dos::Error e = dos::open(path, dos::Access::Read, handle_);
  if (e != dos::Error::None) return e;
  open_ = true;
  uint64_t end = 0;
  e = dos::seek64(handle_, 0, dos::Origin::End, end);
  if (e == dos::Error::None) e = dos::seek64(handle_, 0, dos::Origin::Start, pos_);
  if (e != dos::Error::None) {
    close();
    return e;
  }
  size_ = end;
  return dos::Error::None;
}

void DosFile::close() {
  if (open_) dos::close(handle_);
  open_ = false;
  handle_ = -1;
  size_ = 0;
  pos_ = 0;
}

bool DosFile::seekTo(uint64_t offset) {
  if (offset == pos_) return true;
  if (offset > static_cast<uint64_t>(INT64_MAX) ||
      dos::seek64(handle_, static_cast<int64_t>(offset), dos::Origin::Start, pos_) != dos::Error::None) {
    pos_ = kUnknown;
    return false;
  }
  return pos_ == offset;
}

bool DosFile::readAt(uint64_t offset, char* buf, uint32_t count, uint32_t& done) {
  done = 0;
  if (!open_ || !seekTo(offset)) return false;
  while (done < count) {
    uint32_t got = 0;
    if (dos::read(handle_, buf + done, count - done, got) != dos::Error::None) {
      pos_ = kUnknown;
      return false;
    }
    pos_ += got;
    done += got;
    if (got == 0) break;
  }
  return true;
}

uint64_t DosFile::dataFrom(uint64_t offset) {
  if (!open_ || offset >= size_) return offset;
  uint64_t at = offset;
  if (dos::seekData(handle_, offset, at) != dos::Error::None) {
    pos_ = kUnknown;
    return offset;
  }
  pos_ = at;
  // The file may have grown or shrunk since it was opened; the text ends at the size.
  return at < size_ ? at : size_;
}

}  // namespace viewer
