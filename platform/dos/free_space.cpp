// Free space: the host's available bytes, whole or clamped to what a 32-bit count can say.
#include "platform/dos/free_space.h"

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drives.h"
#include "platform/dos/errors.h"

namespace dos {
namespace {

StatvfsFunction& statvfsFn() {
  static StatvfsFunction fn = ::statvfs;
  return fn;
}

}  // namespace

void setStatvfsForTests(StatvfsFunction fn) { statvfsFn() = fn ? fn : ::statvfs; }

uint32_t clampFreeBytes(uint64_t bytes) { return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes); }

Error freeSpace64(int drive, uint64_t& bytes) {
  if (drive == -1) drive = currentDrive();
  auto root = driveRoot(drive);
  if (!root) return Error::InvalidDrive;
  struct statvfs sv{};
  Error e = withCritical(drive, false, [&] {
    if (statvfsFn()(root->c_str(), &sv) == 0) return 0;
    // A drive whose folder is gone is a drive that is not ready.
    return errno == ENOENT || errno == ENOTDIR ? ENXIO : errno;
  });
  if (e != Error::None) return e;
  uint64_t blocks = sv.f_bavail, size = sv.f_frsize;
  uint64_t avail = size != 0 && blocks > UINT64_MAX / size ? UINT64_MAX : blocks * size;
  bytes = avail;
  return Error::None;
}

Error freeSpace(int drive, uint32_t& bytes) {
  uint64_t all = 0;
  Error e = freeSpace64(drive, all);
  if (e == Error::None) bytes = clampFreeBytes(all);
  return e;
}

}  // namespace dos
