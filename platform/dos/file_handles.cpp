// DOS file handles: open, create, read, write, seek, close and the file's date and time.
#include "platform/dos/file_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos/attributes.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/errors.h"
#include "platform/dos/file_faults.h"
#include "platform/dos/short_names.h"
#include "platform/dos/target_name.h"
#include "platform/dos/trash.h"

namespace dos {
namespace {

// The host clock stamped the write; a DOS clock set apart from it wins.
void stampWithClock(int fd) {
  if (auto t = setClockNow()) {
    struct timespec ts[2] = {{0, UTIME_OMIT}, {*t, 0}};
    ::futimens(fd, ts);
  }
}

struct OpenFile {
  bool inUse = false;
  int fd = -1;         // -1 on a device that swallows everything (AUX, PRN)
  bool ownsFd = true;  // the standard handles borrow the process's descriptors
  int drive = -1;
  std::string host;
  bool written = false;
  bool stamp = false;  // give the file the DOS clock's time at close
};

std::vector<OpenFile>& table() {
  static std::vector<OpenFile> t;
  if (t.empty()) {
    t.resize(kMaxHandles);
    for (int i = 0; i < kStandardHandles; ++i) {
      t[i].inUse = true;
      t[i].ownsFd = false;
      t[i].fd = i < 3 ? i : -1;
    }
  }
  return t;
}

OpenFile* lookup(Handle h) {
  auto& t = table();
  if (h < 0 || h >= static_cast<int>(t.size()) || !t[h].inUse) return nullptr;
  return &t[h];
}

Error addHandle(int fd, bool owns, int drive, const std::string& host, Handle& h) {
  auto& t = table();
  for (int i = kStandardHandles; i < static_cast<int>(t.size()); ++i) {
    if (t[i].inUse) continue;
    t[i] = OpenFile{true, fd, owns, drive, host, false, false};
    h = i;
    return Error::None;
  }
  if (owns && fd >= 0) ::close(fd);
  return Error::TooManyOpenFiles;
}

int openFlags(Access a) {
  switch (a) {
    case Access::Read: return O_RDONLY;
    case Access::Write: return O_WRONLY;
    case Access::ReadWrite: return O_RDWR;
  }
  return O_RDONLY;
}

Error openDevice(const Resolved& r, Access access, Handle& h) {
  if (r.device == "CON") {
    int fd = ::fcntl(access == Access::Read ? 0 : 1, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return errorFromErrno(errno);
    return addHandle(fd, true, -1, "", h);
  }
  int fd = ::open(r.host.c_str(), openFlags(access) | O_CLOEXEC);
  if (fd < 0) return errorFromErrno(errno);
  return addHandle(fd, true, -1, "", h);
}

bool isDiskFull(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

// Opens a host file without blocking on a FIFO or a device; only regular files are DOS
// files (the devices DOS knows by name are handled apart). Returns an errno.
int openRegular(const std::string& host, int flags, int& fd) {
  fd = -1;
  struct stat before{};
  // Checked first: a FIFO without a reader answers ENXIO, which is no drive problem.
  if (::stat(host.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return EACCES;
  fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return errno;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return EACCES;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return 0;
}

// Only disk files raise critical errors; the console and devices just fail.
bool askAboutHandle(const OpenFile& f, int err, bool writing) {
  if (f.drive < 0) return false;
  auto kind = criticalKindOf(err);
  return kind && askRetry(*kind, f.drive, writing);
}

}  // namespace

Error open(std::string_view path, Access access, Handle& h) {
  Resolved r;
  bool writing = access != Access::Read;
  if (Error e = resolve(path, r, writing); e != Error::None) return e;
  if (!r.device.empty()) return openDevice(r, access, h);
  if (!r.exists) return Error::FileNotFound;
  if (r.isDir) return Error::AccessDenied;
  if (writing) {
    // DOS refuses to write a read-only file whatever the host would let us do.
    uint8_t attr = 0;
    if (hostAttributes(r.host, attr) == 0 && (attr & kReadOnly)) return Error::AccessDenied;
  }
  int fd = -1;
  Error e = withCritical(r.dos.drive, writing, [&] { return openRegular(r.host, openFlags(access), fd); });
  if (e != Error::None) return e;
  return addHandle(fd, true, r.dos.drive, r.host, h);
}

Error create(std::string_view path, uint8_t attr, Handle& h) {
  Resolved r;
  if (Error e = resolve(path, r, true); e != Error::None) return e;
  return createResolved(r, attr, h);
}

Error createAs(std::string_view path, std::string_view from, uint8_t attr, Handle& h) {
  Landing land;
  if (Error e = landingFor(from, path, TargetName::FromSource, land); e != Error::None) return e;
  if (!land.replaced.empty()) {
    uint8_t old = 0;
    if (hostAttributes(land.replaced, old) == 0 && (old & kReadOnly)) return Error::AccessDenied;
  }
  Error e = createResolved(land.dst, attr, h);
  if (e == Error::None && !land.replaced.empty() && unlinkHostFile(land.replaced) == 0) forgetDirTable(land.dst.hostParent);
  return e;
}

Error createResolved(const Resolved& r, uint8_t attr, Handle& h) {
  if (!r.device.empty()) return openDevice(r, Access::ReadWrite, h);
  // A file made under a name in dispute would not be found under it.
  if (r.isDir || r.inDispute) return Error::AccessDenied;
  noteFileCall();
  if (r.exists) {
    uint8_t old = 0;
    if (hostAttributes(r.host, old) == 0 && (old & kReadOnly)) return Error::AccessDenied;
  }
  // Not O_TRUNC at open: a FIFO or device found under the name must stay untouched.
  int fd = -1;
  Error e = withCritical(r.dos.drive, true, [&] {
    int err = openRegular(r.host, O_RDWR | O_CREAT, fd);
    if (err == 0 && ::ftruncate(fd, 0) != 0) {
      err = errno;
      ::close(fd);
      fd = -1;
    }
    return err;
  });
  if (e != Error::None) return e;
  noteAdded(r.hostParent, lastHostName(r), false);
  // A file system without xattrs still gives a usable file with the default bits.
  setHostAttributes(r.host, static_cast<uint8_t>((attr & (kReadOnly | kHidden | kSystem)) | kArchive));
  e = addHandle(fd, true, r.dos.drive, r.host, h);
  if (e == Error::None) table()[h].stamp = true;
  return e;
}

Error read(Handle h, void* buf, uint32_t count, uint32_t& done) {
  done = 0;
  OpenFile* f = lookup(h);
  if (!f) return Error::InvalidHandle;
  if (f->fd < 0) return Error::None;
  auto* p = static_cast<uint8_t*>(buf);
  while (done < count) {
    ssize_t n = ::read(f->fd, p + done, count - done);
    if (n > 0) {
      done += static_cast<uint32_t>(n);
      continue;
    }
    if (n == 0) break;
    int err = errno;
    if (err == EINTR) continue;
    if (err == EBADF) return Error::AccessDenied;  // not opened for reading
    if (askAboutHandle(*f, err, false)) continue;
    return errorFromErrno(err);
  }
  return Error::None;
}

Error write(Handle h, const void* buf, uint32_t count, uint32_t& done) {
  done = 0;
  OpenFile* f = lookup(h);
  if (!f) return Error::InvalidHandle;
  if (f->fd < 0) {
    done = count;
    return Error::None;
  }
  if (f->drive >= 0) {
    noteFileCall();
    if (count > 0 && diskFaultArmed()) {
      // A full disk still takes what fits in the file's last block.
      struct stat st{};
      const off_t at = ::lseek(f->fd, 0, SEEK_CUR);
      const off_t room = ::fstat(f->fd, &st) == 0 && at >= 0 ? (st.st_size + 4095) / 4096 * 4096 - at : 0;
      if (diskFullForWrite(off_t(count) > room)) {
        if (room <= 0) return Error::None;
        count = uint32_t(room);
      }
    }
  }
  if (count == 0) {
    // A write of nothing sets the file's end at the current position.
    off_t pos = ::lseek(f->fd, 0, SEEK_CUR);
    if (pos >= 0 && ::ftruncate(f->fd, pos) != 0 && errno != EINVAL) return errorFromErrno(errno);
    return Error::None;
  }
  const auto* p = static_cast<const uint8_t*>(buf);
  while (done < count) {
    ssize_t n = ::write(f->fd, p + done, count - done);
    if (n > 0) {
      done += static_cast<uint32_t>(n);
      continue;
    }
    if (n == 0) break;
    int err = errno;
    if (err == EINTR) continue;
    if (isDiskFull(err)) break;  // DOS reports a full disk as a short count
    if (err == EBADF) return Error::AccessDenied;  // not opened for writing
    if (askAboutHandle(*f, err, true)) continue;
    return errorFromErrno(err);
  }
  if (done > 0 && f->drive >= 0) {
    f->stamp = true;
    if (!f->written) markArchive(f->host);
    f->written = true;
  }
  return Error::None;
}

Error seek(Handle h, int32_t offset, Origin origin, uint32_t& pos) {
  // DOS takes an offset from the start as unsigned; a position past 4 GiB clamps.
  const int64_t from = origin == Origin::Start ? int64_t(uint32_t(offset)) : int64_t(offset);
  uint64_t wide = 0;
  Error e = seek64(h, from, origin, wide);
  pos = wide > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(wide);
  return e;
}

Error seek64(Handle h, int64_t offset, Origin origin, uint64_t& pos) {
  OpenFile* f = lookup(h);
  if (!f) return Error::InvalidHandle;
  if (f->fd < 0) {
    pos = 0;
    return Error::None;
  }
  int whence = origin == Origin::Start ? SEEK_SET : origin == Origin::Current ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(f->fd, static_cast<off_t>(offset), whence);
  if (r < 0) return errno == ESPIPE ? Error::None : errorFromErrno(errno);
  pos = static_cast<uint64_t>(r);
  return Error::None;
}

Error seekData(Handle h, uint64_t from, uint64_t& pos) {
  OpenFile* f = lookup(h);
  if (!f) return Error::InvalidHandle;
  if (f->fd < 0 || f->drive < 0) return seek64(h, static_cast<int64_t>(from), Origin::Start, pos);
  if (from > static_cast<uint64_t>(INT64_MAX)) return Error::InvalidFunction;
  off_t r = ::lseek(f->fd, static_cast<off_t>(from), SEEK_DATA);
  // ENXIO: nothing but a hole (or nothing) after `from`, so the data resumes at the end.
  if (r < 0 && errno == ENXIO) r = ::lseek(f->fd, 0, SEEK_END);
  if (r >= 0 && static_cast<uint64_t>(r) < from) r = ::lseek(f->fd, static_cast<off_t>(from), SEEK_SET);
  // A host that cannot tell holes from data has data everywhere.
  if (r < 0 && errno == EINVAL) r = ::lseek(f->fd, static_cast<off_t>(from), SEEK_SET);
  if (r < 0) return errorFromErrno(errno);
  pos = static_cast<uint64_t>(r);
  return Error::None;
}

bool onDisk(Handle h) {
  const OpenFile* f = lookup(h);
  return f && f->drive >= 0 && f->fd >= 0;
}

Error close(Handle h) {
  OpenFile* f = lookup(h);
  if (!f) return Error::InvalidHandle;
  if (h < kStandardHandles) return Error::None;  // the process keeps its own descriptors
  if (f->drive >= 0) noteFileCall();
  int fd = f->fd;
  bool owns = f->ownsFd;
  if (f->stamp && fd >= 0) stampWithClock(fd);
  *f = OpenFile{};
  if (owns && fd >= 0 && ::close(fd) != 0 && errno != EINTR) return errorFromErrno(errno);
  return Error::None;
}

Error commitFile(Handle h) {
  OpenFile* f = lookup(h);
  if (!f) return Error::InvalidHandle;
  if (f->drive < 0 || f->fd < 0) return Error::None;
  noteFileCall();
  if (::fsync(f->fd) == 0) return Error::None;
  // A file system that cannot flush (a pipe, some network ones) keeps what it has.
  if (errno == EINVAL || errno == EROFS) return Error::None;
  return errorFromErrno(errno);
}

void noteWrittenOutside(const std::string& host, int fd) {
  stampWithClock(fd);
  markArchive(host);
}

Error getFileTime(Handle h, uint16_t& date, uint16_t& time) {
  OpenFile* f = lookup(h);
  if (!f) return Error::InvalidHandle;
  struct stat st{};
  // The console and devices have no date of their own: DOS gives today's.
  if (f->drive < 0 || ::fstat(f->fd, &st) != 0) {
    DateTime n = now();
    date = packDate(n.year, n.month, n.day);
    time = packTime(n.hour, n.minute, n.second);
    return Error::None;
  }
  packHostTime(st.st_mtime, date, time);
  return Error::None;
}

Error setFileTime(Handle h, uint16_t date, uint16_t time) {
  OpenFile* f = lookup(h);
  if (!f) return Error::InvalidHandle;
  if (f->drive < 0) return Error::None;  // never the host's device nodes
  time_t t = 0;
  if (!unpackHostTime(date, time, t)) return Error::InvalidFunction;
  struct timespec ts[2] = {{0, UTIME_OMIT}, {t, 0}};
  if (::futimens(f->fd, ts) != 0) return errorFromErrno(errno);
  f->stamp = false;  // a time set on purpose outlives the close
  return Error::None;
}

void copyExecutableBits(Handle from, Handle to) {
  OpenFile* src = lookup(from);
  OpenFile* dst = lookup(to);
  if (!src || !dst || src->drive < 0 || dst->drive < 0) return;
  struct stat s{}, d{};
  if (::fstat(src->fd, &s) != 0 || ::fstat(dst->fd, &d) != 0 || (s.st_mode & 0111) == 0) return;
  ::fchmod(dst->fd, (d.st_mode | (s.st_mode & 0111)) & 07777);
}

void resetHandles() {
  auto& t = table();
  for (int i = kStandardHandles; i < static_cast<int>(t.size()); ++i)
    if (t[i].inUse && t[i].ownsFd && t[i].fd >= 0) ::close(t[i].fd);
  t.clear();
  table();
}

}  // namespace dos
