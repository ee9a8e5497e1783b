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
#include "platform/dos/target_name.h"

namespace dos {

// Changes, makes and removes directories by resolving a DOS path, checking the result and making
// one host call inside withCritical, which may run it again on a retry. After a host call the
// parent's cached names are kept in step: noted when it worked, forgotten when it failed. Changing
// directory makes no such call; it stores the path's parts per drive, and removal reads them to
// refuse a directory in use.
Error changeDirectory(std::string_view path) {
  Resolved r;
  if (Error e = resolve(path, r); e != Error::None) return e == Error::FileNotFound ? Error::PathNotFound : e;
  if (!r.exists || !r.isDir || !r.device.empty()) return Error::PathNotFound;
  if (formatDirectory(r.dos).size() > kMaxDirectory) return Error::PathNotFound;
  driveDirectory(r.dos.drive) = r.dos.parts;
  return Error::None;
}

namespace {

Error makeResolved(const Resolved& r) {
  if (r.exists || r.inDispute || !r.device.empty()) return Error::AccessDenied;
  if (formatDirectory(r.dos).size() > kMaxDirectory) return Error::PathNotFound;
  Error e = withCritical(r.dos.drive, true, [&] { return ::mkdir(r.host.c_str(), 0777) == 0 ? 0 : errno; });
  if (e == Error::None) noteAdded(r.hostParent, lastHostName(r), true);
  else forgetDirTable(r.hostParent);
  // Another process can make the name between the check above and mkdir; that late clash gives the
  // same AccessDenied as an early one.
  return e == Error::FileExists ? Error::AccessDenied : e;
}

}  // namespace

Error makeDirectory(std::string_view path) {
  Resolved r;
  if (Error e = resolve(path, r, true); e != Error::None) return e == Error::FileNotFound ? Error::PathNotFound : e;
  return makeResolved(r);
}

Error makeDirectoryAs(std::string_view path, std::string_view from) {
  Landing land;
  if (Error e = landingFor(from, path, TargetName::FromSource, land); e != Error::None)
    return e == Error::FileNotFound ? Error::PathNotFound : e;
  return makeResolved(land.dst);
}

Error removeDirectory(std::string_view path) {
  Resolved r;
  if (Error e = resolve(path, r, true); e != Error::None) return e == Error::FileNotFound ? Error::PathNotFound : e;
  if (!r.exists || !r.isDir || !r.device.empty()) return Error::PathNotFound;
  if (r.isRoot) return Error::AccessDenied;
  // The current directory of its drive, or a directory above it, cannot go.
  const auto& cur = driveDirectory(r.dos.drive);
  const auto& parts = r.dos.parts;
  // With C:\A\B current, removing C:\A matches one part of two and is refused, while C:\A\C
  // differs at the second part. The size test keeps std::equal from reading past `cur`. The root
  // has no parts and would match here, so it is answered earlier.
  if (cur.size() >= parts.size() && std::equal(parts.begin(), parts.end(), cur.begin()))
    return Error::RemoveCurrentDirectory;
  // A link to a folder is removed as itself, when the folder it shows is empty as a
  // directory must be: what it points to stays.
  struct stat st{};
  // lstat looks at the link itself; rmdir would fail on one, so it takes unlink.
  if (::lstat(r.host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    int err = 0;
    std::shared_ptr<const DirNames> inside = dirNames(r.host, err);
    // No list means the folder could not be read, and it is then not taken for empty.
    if (!inside || inside->size() != 0) return Error::AccessDenied;
    Error e = withCritical(r.dos.drive, true, [&] { return ::unlink(r.host.c_str()) == 0 ? 0 : errno; });
    if (e == Error::None) noteRemoved(r.hostParent, lastHostName(r));
    else forgetDirTable(r.hostParent);
    return e;
  }
  uint8_t attr = 0;
  // The host's rmdir goes by the parent's permissions, not the folder's own, so read-only has to
  // be checked here.
  if (hostAttributes(r.host, attr) == 0 && (attr & kReadOnly)) return Error::AccessDenied;
  Error e = withCritical(r.dos.drive, true, [&] { return ::rmdir(r.host.c_str()) == 0 ? 0 : errno; });
  if (e == Error::None) noteRemoved(r.hostParent, lastHostName(r));
  else forgetDirTable(r.hostParent);
  // POSIX lets rmdir report a folder that is not empty as EEXIST.
  return e == Error::FileExists ? Error::AccessDenied : e;
}

}  // namespace dos
