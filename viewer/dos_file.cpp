// DOS file reading for the viewer: seeks only when the position changes.
#include "viewer/dos_file.h"

#include <cstdint>

namespace viewer {

DosFile::~DosFile() { close(); }

dos::Error DosFile::open(std::string_view path) {
  close();
  dos::Error e = dos::open(path, dos::Access::Read, handle_);
  if (e != dos::Error::None) return e;
  open_ = true;
  uint32_t end = 0;
  e = dos::seek(handle_, 0, dos::Origin::End, end);
  if (e == dos::Error::None) e = dos::seek(handle_, 0, dos::Origin::Start, pos_);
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

// DOS seeks take a signed 32-bit distance, so offsets past 2 GB go in two steps.
bool DosFile::seekTo(uint32_t offset) {
  if (offset == pos_) return true;
  constexpr uint32_t kMaxStep = INT32_MAX;
  uint32_t first = offset < kMaxStep ? offset : kMaxStep;
  if (dos::seek(handle_, static_cast<int32_t>(first), dos::Origin::Start, pos_) != dos::Error::None)
    return false;
  if (offset > first &&
      dos::seek(handle_, static_cast<int32_t>(offset - first), dos::Origin::Current, pos_) !=
          dos::Error::None)
    return false;
  return pos_ == offset;
}

bool DosFile::readAt(uint32_t offset, char* buf, uint32_t count, uint32_t& done) {
  done = 0;
  if (!open_ || !seekTo(offset)) return false;
  while (done < count) {
    uint32_t got = 0;
    if (dos::read(handle_, buf + done, count - done, got) != dos::Error::None) {
      pos_ = UINT32_MAX;  // unknown after a failed read: seek next time
      return false;
    }
    pos_ += got;
    done += got;
    if (got == 0) break;
  }
  return true;
}

}  // namespace viewer
