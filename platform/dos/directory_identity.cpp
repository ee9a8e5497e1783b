// The host identity of an entry: its device and inode.
#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/errors.h"

namespace dos {
namespace {

// Links followed, as a listing shows them; a dangling link is known by itself.
bool identityOf(const std::string& host, HostIdentity& out) {
  struct stat st{};
  if (::stat(host.c_str(), &st) != 0 && ::lstat(host.c_str(), &st) != 0) return false;
  out = {uint64_t(st.st_dev), uint64_t(st.st_ino)};
  return true;
}

}  // namespace

Error directoryIdentity(std::string_view path, DirectoryIdentity& out) {
  Resolved r;
  if (Error e = resolve(path, r); e != Error::None) return e == Error::FileNotFound ? Error::PathNotFound : e;
  if (!r.exists || !r.isDir || !r.device.empty()) return Error::PathNotFound;
  struct stat st{};
  if (::stat(r.host.c_str(), &st) != 0) return errorFromErrno(errno, true);
  out.device = uint64_t(st.st_dev);
  out.inode = uint64_t(st.st_ino);
  return Error::None;
}

Error entryIdentity(std::string_view path, HostIdentity& out) {
  Resolved r;
  if (Error e = resolve(path, r); e != Error::None) return e;
  if (!r.device.empty() || !r.exists || !identityOf(r.host, out)) return Error::FileNotFound;
  return Error::None;
}

bool namesEntry(std::string_view path, const HostIdentity& id) {
  HostIdentity now;
  return entryIdentity(path, now) == Error::None && now == id;
}

}  // namespace dos
