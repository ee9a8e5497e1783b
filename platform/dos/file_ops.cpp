// Delete, rename and the attribute calls on DOS paths.
#include <stdio.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/dos/file_faults.h"
#include "platform/dos/short_names.h"
#include "platform/dos/target_name.h"
#include "platform/dos/trash.h"

namespace dos {

namespace {

// Shared by both kinds of delete. Every refusal DOS itself makes comes before noteFileCall, so a
// refused delete does not use up a counted file call.
Error removeFile(std::string_view path, bool intoTrash, TrashRefusal* refused) {
  Resolved r;
  if (Error e = resolve(path, r, true); e != Error::None) return e;
  if (!r.device.empty() || r.isDir) return Error::AccessDenied;
  if (!r.exists) return Error::FileNotFound;
  uint8_t attr = 0;
  if (hostAttributes(r.host, attr) == 0 && (attr & kReadOnly)) return Error::AccessDenied;
  noteFileCall();
  TrashRefusal why = TrashRefusal::None;
  Error e = withCritical(r.dos.drive, true, [&] {
    return intoTrash && trashEnabled() ? moveToTrash(r.host, why) : unlinkHostFile(r.host);
  });
  // A refusal by the trash arrives in `why` without an error. It returns before the directory
  // table is touched.
  if (e == Error::None && why != TrashRefusal::None) {
    if (refused) *refused = why;
    return Error::TrashRefused;
  }
  // Success takes out just the one entry. After a failure the table may no longer match the host,
  // so it is dropped.
  if (e == Error::None) noteRemoved(r.hostParent, lastHostName(r));
  else forgetDirTable(r.hostParent);
  return e;
}

}  // namespace

Error deleteFile(std::string_view path, TrashRefusal* refused) { return removeFile(path, true, refused); }

// With the trash left out `why` stays None, so there is no refusal to hand back and null will do.
Error deleteFileForReal(std::string_view path) { return removeFile(path, false, nullptr); }

bool deletesGoToTrash() { return trashEnabled(); }

Error rename(std::string_view from, std::string_view to, TargetName name) {
  Resolved src;
  if (Error e = resolve(from, src, true); e != Error::None) return e;
  if (!src.device.empty() || src.isRoot) return Error::AccessDenied;
  if (!src.exists) return Error::FileNotFound;
  Landing land;
  if (Error e = landingFor(from, to, name, land); e != Error::None) return e;
  const Resolved& dst = land.dst;
  if (dst.dos.drive != src.dos.drive) return Error::NotSameDevice;
  // A rename never replaces: a target that exists is refused here, before the host is asked.
  if (!dst.device.empty() || dst.exists || dst.inDispute || dst.isRoot) return Error::AccessDenied;
  // Moving a drive's current directory would leave that drive nowhere.
  if (src.isDir) {
    const auto& cur = driveDirectory(src.dos.drive);
    const auto& parts = src.dos.parts;
    // With C:\A\B current, renaming C:\A is refused because its parts begin the current path,
    // while C:\A\B\C is longer and may move. The size test comes first to keep std::equal within
    // `cur`.
    if (cur.size() >= parts.size() && std::equal(parts.begin(), parts.end(), cur.begin())) return Error::AccessDenied;
  }
  noteFileCall();
  Error e = withCritical(src.dos.drive, true, [&] {
    // The kernel checks the target and moves in one step, so a name taken since landingFor looked
    // is not overwritten.
    if (::renameat2(AT_FDCWD, src.host.c_str(), AT_FDCWD, dst.host.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    // EINVAL also means a directory moved into itself. That case takes the fallback too, where the
    // plain rename fails with EINVAL again.
    if (err != EINVAL && err != ENOSYS) return err;
    // File systems without no-replace renames: the alias check above already said it is free.
    if (::access(dst.host.c_str(), F_OK) == 0) return EEXIST;
    return ::rename(src.host.c_str(), dst.host.c_str()) == 0 ? 0 : errno;
  });
  if (e == Error::None) {
    noteRemoved(src.hostParent, lastHostName(src));
    noteAdded(dst.hostParent, lastHostName(dst), src.isDir);
  } else {
    // Either directory may differ from its table after a failure, so both are dropped.
    forgetDirTable(src.hostParent);
    forgetDirTable(dst.hostParent);
  }
  // EINVAL: a directory moved into itself; EEXIST: the name is taken after all.
  if (e == Error::InvalidFunction || e == Error::FileExists) return Error::AccessDenied;
  return e;
}

Error getAttributes(std::string_view path, uint8_t& attr) {
  Resolved r;
  if (Error e = resolve(path, r); e != Error::None) return e;
  if (!r.device.empty()) {
    // The same value startSearch gives for a device.
    attr = 0x40;
    return Error::None;
  }
  if (!r.exists) return Error::FileNotFound;
  if (r.isRoot) {
    attr = kDirectory;
    return Error::None;
  }
  return withCritical(r.dos.drive, false, [&] { return hostAttributes(r.host, attr); });
}

Error setAttributes(std::string_view path, uint8_t attr) {
  Resolved r;
  if (Error e = resolve(path, r, true); e != Error::None) return e;
  if (!r.device.empty() || r.isRoot) return Error::AccessDenied;
  if (!r.exists) return Error::FileNotFound;
  // The directory bit is accepted on a directory, so attributes read with getAttributes can be
  // written back, but it cannot turn a file into one.
  if ((attr & kVolume) || ((attr & kDirectory) && !r.isDir)) return Error::AccessDenied;
  return withCritical(r.dos.drive, true, [&] { return setHostAttributes(r.host, attr); });
}

}  // namespace dos
