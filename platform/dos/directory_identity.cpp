// The host identity of a directory: its device and inode.
#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/errors.h"

namespace dos {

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

}  // namespace dos
