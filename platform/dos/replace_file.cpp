// Replacing a file in one step: a file written beside takes the old one's place in one
// host rename, so a crash leaves the old file or the new one, never neither.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>

#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/errors.h"
#include "platform/dos/file_faults.h"
#include "platform/dos/replace_file.h"
#include "platform/dos/short_names.h"
#include "platform/dos/trash.h"

namespace dos {

namespace {

// The folder's own entry list must reach the disk too, or the rename may not survive a
// power cut.
int flushFolder(const std::string& hostDir) {
  int fd = ::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // A file system that cannot flush a folder (some network ones) has nothing more to do.
  return err == EINVAL || err == EROFS ? 0 : err;
}

// The file a link points to when it lies on another file system, which no rename can
// reach: written over in place, as before there was a replace in one step.
int writeThrough(const std::string& from, const std::string& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  int out = ::open(to.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  int err = out < 0 ? errno : 0;
  char buf[65536];
  while (err == 0) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno != EINTR) err = errno;
      continue;
    }
    for (ssize_t done = 0; err == 0 && done < n;) {
      ssize_t w = ::write(out, buf + done, size_t(n - done));
      if (w > 0) done += w;
      else if (w < 0 && errno != EINTR) err = errno;
    }
  }
  if (err == 0 && ::fsync(out) != 0 && errno != EINVAL) err = errno;
  if (out >= 0 && ::close(out) != 0 && err == 0) err = errno;
  ::close(in);
  if (err == 0) ::unlink(from.c_str());
  return err;
}

}  // namespace

Error putInPlace(const Resolved& src, const Landing& land, bool flush) {
  const Resolved& dst = land.dst;
  // A link shows as what it points to: that file is the one replaced, where it lies.
  std::string target = dst.host, targetDir = dst.hostParent;
  struct stat st{};
  if (::lstat(dst.host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(dst.host.c_str(), nullptr)) {
      target = real;
      std::free(real);
      targetDir = target.substr(0, std::max<size_t>(target.rfind('/'), 1));
    }
  }
  const bool hadEntry = ::lstat(dst.host.c_str(), &st) == 0;
  Error e = withCritical(src.dos.drive, true, [&] {
    if (::rename(src.host.c_str(), target.c_str()) != 0) return errno == EXDEV ? writeThrough(src.host, target) : errno;
    return flush ? flushFolder(targetDir) : 0;
  });
  noteRemoved(src.hostParent, lastHostName(src));
  if (e == Error::None && !hadEntry) noteAdded(dst.hostParent, lastHostName(dst), false);
  // The entry the DOS name stood for gives way to the one under the source's host name:
  // for a moment both asked for the name; read again, the new one has it.
  if (e == Error::None && !land.replaced.empty() && unlinkHostFile(land.replaced) == 0) forgetDirTable(dst.hostParent);
  if (e != Error::None) {
    forgetDirTable(src.hostParent);
    forgetDirTable(dst.hostParent);
  }
  return e;
}

namespace {

Error replaceLanding(std::string_view from, std::string_view to, const Landing& land, bool flush) {
  Resolved src;
  if (Error e = resolve(from, src, true); e != Error::None) return e;
  // A device that createBeside opened in its own place has nothing to replace.
  if (!src.device.empty()) return from == to ? Error::None : Error::AccessDenied;
  if (src.isDir || src.isRoot) return Error::AccessDenied;
  if (!src.exists) return Error::FileNotFound;
  const Resolved& dst = land.dst;
  if (dst.dos.drive != src.dos.drive) return Error::NotSameDevice;
  if (!dst.device.empty() || dst.isDir || dst.isRoot || dst.inDispute) return Error::AccessDenied;
  for (const std::string& old : {dst.host, land.replaced}) {
    uint8_t attr = 0;
    if (!old.empty() && hostAttributes(old, attr) == 0 && (attr & kReadOnly)) return Error::AccessDenied;
  }
  if (src.host == dst.host) return Error::None;
  return putInPlace(src, land, flush);
}

}  // namespace

Error replaceFile(std::string_view from, std::string_view to, bool flush, TargetName name) {
  noteFileCall();
  Landing land;
  if (Error e = landingFor(from, to, name, land); e != Error::None) return e;
  return replaceLanding(from, to, land, flush);
}

Error replaceFileAs(std::string_view from, std::string_view to, std::string_view nameFrom) {
  noteFileCall();
  Landing land;
  if (Error e = landingFor(nameFrom, to, TargetName::FromSource, land); e != Error::None) return e;
  return replaceLanding(from, to, land, true);
}

Error createBeside(std::string_view path, std::string& beside, Handle& h) {
  Resolved r;
  if (Error e = resolve(path, r, true); e != Error::None) return e;
  // A device is written as itself.
  if (!r.device.empty()) {
    beside = std::string(path);
    return create(path, 0, h);
  }
  std::string full;
  if (Error e = fullPath(path, full); e != Error::None) return e;
  const std::string folder = full.substr(0, full.rfind('\\') + 1);
  static unsigned next = static_cast<unsigned>(::getpid());
  for (int tries = 0; tries < 64; ++tries) {
    char name[16];
    std::snprintf(name, sizeof name, "~VX%05X.TMP", ++next & 0xFFFFF);
    beside = folder + name;
    uint8_t attr = 0;
    Error e = getAttributes(beside, attr);
    if (e == Error::FileNotFound) return create(beside, 0, h);
    if (e != Error::None) return e;
  }
  return Error::AccessDenied;
}

}  // namespace dos
