// The screen kit's file copy: contents in pieces, then the source's date and time.
#include <sys/stat.h>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/file_handles.h"
#include "platform/dos/replace_file.h"
#include "platform/dos/attributes.h"
#include "platform/dos/short_names.h"
#include "platform/dos/target_name.h"
#include "platform/dos/trash.h"

namespace dos {
namespace {

constexpr uint32_t kBufferParagraphs = 4096;  // 64 KB
constexpr uint32_t kPiece = 65535;

bool sameHostFile(std::string_view a, std::string_view b) {
  std::string ha, hb;
  if (hostPath(a, ha) != Error::None || hostPath(b, hb) != Error::None) return false;
  struct stat sa{}, sb{};
  if (::stat(ha.c_str(), &sa) != 0 || ::stat(hb.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

Error copyFile(std::string_view from, std::string_view to, TargetName name) {
  // Creating the target would empty a source that is the same file.
  if (sameHostFile(from, to)) return Error::AccessDenied;
  Landing land;
  if (Error e = landingFor(from, to, name, land); e != Error::None) return e;
  // A file made under a name in dispute would not be found under it.
  if (land.dst.inDispute) return Error::AccessDenied;
  for (const std::string& old : {land.dst.host, land.replaced}) {
    uint8_t attr = 0;
    if (!old.empty() && hostAttributes(old, attr) == 0 && (attr & kReadOnly)) return Error::AccessDenied;
  }
  Block buf;
  if (Error e = allocate(kBufferParagraphs, buf); e != Error::None) return e;
  Handle in = -1, out = -1;
  // Written beside and put in the target's place once whole, so that a crash or a full
  // disk leaves the old target as it was.
  std::string beside;
  Error e = open(from, Access::Read, in);
  if (e == Error::None) e = land.dst.device.empty() ? createBeside(to, beside, out) : createResolved(land.dst, 0, out);
  bool created = e == Error::None;
  // A hole of a sparse source stays a hole: it is passed over in both files rather than
  // read and written as zeros, so a disk image costs the room and time of its data only.
  // One is looked for at the start and after a piece that ended in a zero.
  const bool holes = created && onDisk(in) && onDisk(out);
  bool maybeHole = true;
  uint64_t at = 0;  // position in both files
  bool endsInHole = false;
  while (e == Error::None) {
    if (holes && maybeHole) {
      uint64_t data = at;
      e = seekData(in, at, data);
      if (e == Error::None && data > at) {
        e = seek64(out, static_cast<int64_t>(data), Origin::Start, at);
        endsInHole = true;
      }
      if (e != Error::None) break;
    }
    uint32_t got = 0, put = 0;
    e = read(in, buf.data, kPiece, got);
    if (e != Error::None || got == 0) break;
    e = write(out, buf.data, got, put);
    if (e == Error::None && put < got) e = Error::DiskFull;
    at += got;
    endsInHole = false;
    maybeHole = buf.data[got - 1] == 0;
  }
  // A write of nothing gives the target its length when the source ends in a hole.
  if (e == Error::None && endsInHole) {
    uint32_t put = 0;
    e = write(out, buf.data, 0, put);
  }
  if (e == Error::None) {
    uint16_t date = 0, time = 0;
    e = getFileTime(in, date, time);
    if (e == Error::None) e = setFileTime(out, date, time);
  }
  // A host program stays runnable under its DOS name (the installer copies them so).
  if (e == Error::None) copyExecutableBits(in, out);
  if (e == Error::None) e = commitFile(out);
  if (out >= 0) {
    Error c = close(out);
    if (e == Error::None) e = c;
  }
  if (in >= 0) close(in);
  release(buf);
  if (!created || !land.dst.device.empty()) return e;
  Resolved made;
  if (e == Error::None) e = resolve(beside, made, true);
  if (e == Error::None) e = putInPlace(made, land, true);
  if (e != Error::None) deleteFileForReal(beside);
  return e;
}

}  // namespace dos
