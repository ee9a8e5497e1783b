// Change, make and remove directories.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/dos/short_names.h"

namespace dos {

Error changeDirectory(std::string_view path) {
  Resolved r;
  if (Error e = resolve(path, r); e != Error::None) return e == Error::FileNotFound ? Error::PathNotFound : e;
  if (!r.exists || !r.isDir || !r.device.empty()) return Error::PathNotFound;
  if (formatDirectory(r.dos).size() > kMaxDirectory) return Error::PathNotFound;
  driveDirectory(r.dos.drive) = r.dos.parts;
  return Error::None;
}

Error makeDirectory(std::string_view path) {
  Resolved r;
  if (Error e = resolve(path, r, true); e != Error::None) return e == Error::FileNotFound ? Error::PathNotFound : e;
  if (r.exists || r.inDispute || !r.device.empty()) return Error::AccessDenied;
  if (formatDirectory(r.dos).size() > kMaxDirectory) return Error::PathNotFound;
  Error e = withCritical(r.dos.drive, true, [&] { return ::mkdir(r.host.c_str(), 0777) == 0 ? 0 : errno; });
  if (e == Error::None) noteAdded(r.hostParent, lastHostName(r), true);
  else forgetDirTable(r.hostParent);
  return e == Error::FileExists ? Error::AccessDenied : e;
}

Error removeDirectory(std::string_view path) {
  Resolved r;
  if (Error e = resolve(path, r, true); e != Error::None) return e == Error::FileNotFound ? Error::PathNotFound : e;
  if (!r.exists || !r.isDir || !r.device.empty()) return Error::PathNotFound;
  if (r.isRoot) return Error::AccessDenied;
  // The current directory of its drive, or a directory above it, cannot go.
  const auto& cur = driveDirectory(r.dos.drive);
  const auto& parts = r.dos.parts;
  if (cur.size() >= parts.size() && std::equal(parts.begin(), parts.end(), cur.begin()))
    return Error::RemoveCurrentDirectory;
  uint8_t attr = 0;
  if (hostAttributes(r.host, attr) == 0 && (attr & kReadOnly)) return Error::AccessDenied;
  Error e = withCritical(r.dos.drive, true, [&] { return ::rmdir(r.host.c_str()) == 0 ? 0 : errno; });
  if (e == Error::None) noteRemoved(r.hostParent, lastHostName(r));
  else forgetDirTable(r.hostParent);
  return e == Error::FileExists ? Error::AccessDenied : e;
}

}  // namespace dos
