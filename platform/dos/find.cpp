// Find first / next: FCB-style wildcard matching and the attribute filter.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "platform/dos/attributes.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/errors.h"
#include "platform/dos/short_names.h"

namespace dos {

// Entries are looked at relative to their directory, not through their full path each.
struct OpenHostDir {
  int fd = -1;
  explicit OpenHostDir(const std::string& dir) : fd(::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
  ~OpenHostDir() {
    if (fd >= 0) ::close(fd);
  }
  OpenHostDir(const OpenHostDir&) = delete;
  OpenHostDir& operator=(const OpenHostDir&) = delete;
};

namespace {

using FcbImage = std::array<char, 11>;

// A name or pattern as the 8 + 3 bytes of an FCB, blank-padded; "*" fills its part with "?".
FcbImage fcbImage(std::string_view s) {
  FcbImage img;
  img.fill(' ');
  if (s == "." || s == "..") {
    for (size_t i = 0; i < s.size(); ++i) img[i] = '.';
    return img;
  }
  size_t dot = s.find('.');
  auto fill = [&](std::string_view part, size_t at, size_t len) {
    for (size_t i = 0; i < part.size() && i < len; ++i) {
      if (part[i] == '*') {
        for (size_t k = i; k < len; ++k) img[at + k] = '?';
        return;
      }
      img[at + i] = static_cast<char>(upper437(static_cast<uint8_t>(part[i])));
    }
  };
  fill(s.substr(0, dot), 0, 8);
  if (dot != std::string_view::npos) fill(s.substr(dot + 1), 8, 3);
  return img;
}

constexpr uint8_t kFilteredBits = kHidden | kSystem | kDirectory;

}  // namespace

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  FcbImage p = fcbImage(pattern), n = fcbImage(name);
  for (size_t i = 0; i < p.size(); ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

namespace {

Error startSearch(std::string_view pattern, uint8_t attrMask, FindData& fd, bool directoriesOnly) {
  fd = FindData{};
  fd.directoriesOnly = directoriesOnly;
  Resolved r;
  if (Error e = resolve(pattern, r, false, true); e != Error::None) return e == Error::FileNotFound ? Error::NoMoreFiles : e;
  if (r.isRoot) return Error::NoMoreFiles;
  // No volume labels here: a search for labels alone finds none.
  if ((attrMask & ~(kReadOnly | kArchive)) == kVolume) return Error::NoMoreFiles;
  const std::string& last = r.dos.parts.back();
  if (!r.device.empty()) {
    DateTime t = now();
    fd.attr = 0x40;
    fd.date = packDate(t.year, t.month, t.day);
    fd.time = packTime(t.hour, t.minute, t.second);
    fd.name = r.device;
    return Error::None;
  }
  std::shared_ptr<const DirTable> table;
  Error e = withCritical(
      r.dos.drive, false,
      [&] {
        int err = 0;
        table = dirTable(r.hostParent, err);
        return table ? 0 : err;
      },
      true);
  if (e != Error::None) return e == Error::FileNotFound ? Error::PathNotFound : e;
  if (r.dos.parts.size() > 1) {
    for (std::string_view dots : {".", ".."}) {
      if (!wildcardMatch(last, dots)) continue;
      fd.pending.emplace_back(dots);
      fd.pendingRaw.emplace_back(dots);
    }
  }
  for (const auto& entry : table->entries) {
    if (directoriesOnly && !entry.maybeDirectory) continue;
    if (!wildcardMatch(last, entry.alias)) continue;
    fd.pending.push_back(entry.alias);
    fd.pendingRaw.push_back(entry.raw);
  }
  fd.dir = r.hostParent;
  if (!fd.pending.empty()) fd.openDir = std::make_shared<const OpenHostDir>(fd.dir);
  fd.pattern = last;
  fd.mask = attrMask;
  return findNext(fd);
}

}  // namespace

Error findFirst(std::string_view pattern, uint8_t attrMask, FindData& fd) {
  return startSearch(pattern, attrMask, fd, false);
}

Error findFirstDirectories(std::string_view pattern, uint8_t attrMask, FindData& fd) {
  return startSearch(pattern, attrMask, fd, true);
}

Error findNext(FindData& fd) {
  int dirFd = fd.openDir ? fd.openDir->fd : -1;
  while (fd.next < fd.pending.size() && fd.next < fd.pendingRaw.size()) {
    size_t i = fd.next++;
    const std::string& raw = fd.pendingRaw[i];
    // Without the open directory the full path does the same.
    std::string host = dirFd >= 0 ? std::string() : joinHost(fd.dir, raw);
    int at = dirFd >= 0 ? dirFd : AT_FDCWD;
    const char* name = dirFd >= 0 ? raw.c_str() : host.c_str();
    struct stat st{};
    if (::fstatat(at, name, &st, 0) != 0) {
      // A dangling link still shows, as a file of no size; a vanished entry does not.
      if (::fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      st.st_size = 0;
    }
    uint8_t attr = dirFd >= 0 ? attributesAt(dirFd, raw, fd.dir, st) : attributesOf(host, st);
    if ((attr & kFilteredBits) & ~fd.mask) continue;
    if (fd.directoriesOnly && !(attr & kDirectory)) continue;
    fd.attr = attr;
    fd.name = fd.pending[i];
    fd.size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    if (S_ISDIR(st.st_mode)) fd.size = 0;
    packHostTime(st.st_mtime, fd.date, fd.time);
    return Error::None;
  }
  fd.openDir.reset();  // the search is over: its directory need not stay open
  return Error::NoMoreFiles;
}

}  // namespace dos
