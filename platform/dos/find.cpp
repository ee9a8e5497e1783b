// Find first / next: FCB-style wildcard matching and the attribute filter.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <thread>

#include "platform/dos/attributes.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/errors.h"
#include "platform/dos/read_ahead_crew.h"
#include "platform/dos/short_names.h"

namespace dos {

// Entries are looked at relative to their directory, not through their full path each.
struct OpenHostDir {
  int fd = -1;
  // O_PATH gives a descriptor that serves as a base for calls such as fstatat but cannot read the
  // directory. A failed open leaves -1, and findNext then works with full paths.
  explicit OpenHostDir(const std::string& dir) : fd(::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
  ~OpenHostDir() {
    if (fd >= 0) ::close(fd);
  }
  // A copy would close the same descriptor twice, so owners share one object through a shared_ptr.
  OpenHostDir(const OpenHostDir&) = delete;
  OpenHostDir& operator=(const OpenHostDir&) = delete;
};

// What completeAttributes needs to read the stored bits after the listing. Its own shares keep the
// directory open and the alias table alive even when findNext has dropped the search's openDir at
// the end.
struct LaterAttributes {
  std::shared_ptr<const OpenHostDir> dir;
  std::string hostDir;
  std::shared_ptr<const DirTable> table;
};

namespace {

using FcbImage = std::array<char, 11>;

// A name or pattern as the 8 + 3 bytes of an FCB, blank-padded; "*" fills its part with "?".
FcbImage fcbImage(std::string_view s) {
  FcbImage img;
  img.fill(' ');
  // Splitting at the dot would leave these two names empty, so their dots are stored as
  // characters. That way "*.*" matches ".." but "*.TXT" does not.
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
  // Without a dot the extension stays blank, so "*" finds only names that have none.
  if (dot != std::string_view::npos) fill(s.substr(dot + 1), 8, 3);
  return img;
}

// Bits that keep an entry out unless the mask asks for them. Read-only and archive are not among
// them, so they never hide a file.
constexpr uint8_t kFilteredBits = kHidden | kSystem | kDirectory;

// A "?" also accepts the padding blank, so "AB?" matches AB. "?B" does not match B, as the second
// byte of the name is blank.
bool matches(const FcbImage& p, std::string_view name) {
  FcbImage n = fcbImage(name);
  for (size_t i = 0; i < p.size(); ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

}  // namespace

bool wildcardMatch(std::string_view pattern, std::string_view name) { return matches(fcbImage(pattern), name); }

namespace {

// DirectoriesOnly drops whatever is no directory; StoredBitsLater allows the stored attribute bits
// to stay unread until completeAttributes is called.
enum class Search { Everything, DirectoriesOnly, StoredBitsLater };

// A stat per entry is what a large folder's listing costs; the kernel serves them in
// parallel, so they are read ahead by a few threads at once (which stay for the next).
constexpr size_t kReadAheadFrom = 256;
constexpr unsigned kReadAheadThreads = 8;

FoundStatus statusAt(int dirFd, const std::string& raw) {
  struct stat st{};
  FoundStatus s;
  if (::fstatat(dirFd, raw.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return s;  // vanished
  s.link = S_ISLNK(st.st_mode);
  // A dangling link still shows, as a file of no size.
  if (s.link && ::fstatat(dirFd, raw.c_str(), &st, 0) != 0) st.st_size = 0;
  s.found = true;
  s.identity = {uint64_t(st.st_dev), uint64_t(st.st_ino)};
  s.directory = S_ISDIR(st.st_mode);
  s.writable = (st.st_mode & S_IWUSR) != 0;
  s.size = st.st_size > 0 && !S_ISLNK(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
  s.modified = st.st_mtime;
  return s;
}

void readAhead(FindData& fd) {
  const size_t count = fd.pending.size();
  fd.readAhead.resize(count);
  const unsigned parts = std::clamp(std::thread::hardware_concurrency(), 1u, kReadAheadThreads);
  runInParts(parts, [&fd, count, parts](unsigned part) {
    const int dirFd = fd.openDir->fd;
    for (size_t i = part * count / parts; i < (part + 1) * count / parts; ++i)
      fd.readAhead[i] = statusAt(dirFd, fd.table->entries[fd.pending[i]].raw);
  });
}

// An alias's first 16 bytes as two big-endian numbers, zero-padded: they order as the
// strings do (an alias holds no zero byte), and only longer ones need the strings.
struct AliasKey {
  uint64_t high = 0, low = 0;
  const DirEntry* entry = nullptr;
};

AliasKey aliasKey(const DirEntry& entry) {
  AliasKey key;
  key.entry = &entry;
  const std::string& a = entry.alias;
  for (size_t i = 0; i < 16; ++i) {
    const uint64_t byte = i < a.size() ? static_cast<uint8_t>(a[i]) : 0;
    (i < 8 ? key.high : key.low) |= byte << (8 * (7 - i % 8));
  }
  return key;
}

bool aliasBefore(const AliasKey& a, const AliasKey& b) {
  if (a.high != b.high) return a.high < b.high;
  if (a.low != b.low) return a.low < b.low;
  return (a.entry->alias.size() > 16 || b.entry->alias.size() > 16) && a.entry->alias < b.entry->alias;
}

Error startSearch(std::string_view pattern, uint8_t attrMask, FindData& fd, Search kind) {
  const bool directoriesOnly = kind == Search::DirectoriesOnly;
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
  std::shared_ptr<const DirNames> names;
  Error e = withCritical(
      r.dos.drive, false,
      [&] {
        int err = 0;
        names = dirNames(r.hostParent, err);
        return names ? 0 : err;
      },
      true);
  if (e != Error::None) return e == Error::FileNotFound ? Error::PathNotFound : e;
  const FcbImage wanted = fcbImage(last);
  if (r.dos.parts.size() > 1) {
    for (std::string_view dots : {".", ".."})
      if (matches(wanted, dots)) fd.dots.emplace_back(dots);
  }
  // The search keeps its own copy of what it found: DOS may change the directory's
  // table while it runs (DEL deletes as it goes).
  auto table = std::make_shared<DirTable>();
  auto wantedEntry = [&](const DirEntry& entry) { return !entry.alias.empty() && !(directoriesOnly && !entry.maybeDirectory); };
  if (!hasWildcards(last)) {
    if (const DirEntry* entry = names->lookup(last); entry && wantedEntry(*entry)) table->entries.push_back(*entry);
  } else {
    // Sorted by keys beside pointers and copied once: moving whole entries about, and
    // comparing strings, cost more than the rest of the search.
    std::vector<AliasKey> picked;
    for (const DirEntry& entry : names->entries)
      if (!entry.raw.empty() && wantedEntry(entry) && matches(wanted, entry.alias)) picked.push_back(aliasKey(entry));
    std::sort(picked.begin(), picked.end(), aliasBefore);
    table->entries.reserve(picked.size());
    for (const AliasKey& key : picked) table->entries.push_back(*key.entry);
  }
  for (uint32_t i = 0; i < table->entries.size(); ++i) fd.pending.push_back(i);
  fd.table = table;
  fd.dir = r.hostParent;
  if (!fd.pending.empty() || !fd.dots.empty()) fd.openDir = std::make_shared<const OpenHostDir>(fd.dir);
  fd.pattern = last;
  fd.mask = attrMask;
  // Left unread only where they could not keep an entry out of the search.
  if (kind == Search::StoredBitsLater && fd.openDir && fd.openDir->fd >= 0 && (attrMask & (kHidden | kSystem)) == (kHidden | kSystem))
    fd.later = std::make_shared<const LaterAttributes>(LaterAttributes{fd.openDir, fd.dir, table});
  if (fd.pending.size() >= kReadAheadFrom && fd.openDir && fd.openDir->fd >= 0) readAhead(fd);
  return findNext(fd);
}

}  // namespace

Error findFirst(std::string_view pattern, uint8_t attrMask, FindData& fd) {
  return startSearch(pattern, attrMask, fd, Search::Everything);
}

Error findFirstDirectories(std::string_view pattern, uint8_t attrMask, FindData& fd) {
  return startSearch(pattern, attrMask, fd, Search::DirectoriesOnly);
}

Error findFirstLeavingStoredBits(std::string_view pattern, uint8_t attrMask, FindData& fd) {
  return startSearch(pattern, attrMask, fd, Search::StoredBitsLater);
}

// Finishes an attribute byte from a search that left the stored bits unread; others come back as
// they are. The alias is turned into the host name through the table, and a name not found there
// is used as it stands.
uint8_t completeAttributes(const LaterAttributes& later, std::string_view name, uint8_t attr) {
  if (!(attr & kStoredBitsUnread)) return attr;
  const DirEntry* entry = later.table ? later.table->find(name) : nullptr;
  std::string raw = entry ? entry->raw : std::string(name);
  // findNext records a missing write bit only for files, so a directory is passed on as writable.
  const bool directory = (attr & kDirectory) != 0;
  return attributesAt(later.dir->fd, raw, later.hostDir, directory, directory || !(attr & kReadOnly));
}

Error findNext(FindData& fd) {
  int dirFd = fd.openDir ? fd.openDir->fd : -1;
  while (fd.next < fd.dots.size() + fd.pending.size()) {
    size_t i = fd.next++;
    const bool dots = i < fd.dots.size();
    if (!dots && !fd.table) break;
    const DirEntry* entry = dots ? nullptr : &fd.table->entries[fd.pending[i - fd.dots.size()]];
    const std::string& raw = dots ? fd.dots[i] : entry->raw;
    // Without the open directory the full path does the same.
    std::string host = dirFd >= 0 ? std::string() : joinHost(fd.dir, raw);
    const size_t p = i - fd.dots.size();
    const FoundStatus st = !dots && p < fd.readAhead.size() ? fd.readAhead[p] : statusAt(dirFd >= 0 ? dirFd : AT_FDCWD, dirFd >= 0 ? raw : host);
    if (!st.found) continue;
    uint8_t attr = 0;
    if (fd.later)
      attr = static_cast<uint8_t>(kStoredBitsUnread | (st.directory ? kDirectory : st.writable ? 0 : kReadOnly));
    else
      attr = dirFd >= 0 ? attributesAt(dirFd, raw, fd.dir, st.directory, st.writable)
                        : attributesOf(host, st.directory, st.writable);
    if ((attr & kFilteredBits) & ~fd.mask) continue;
    if (fd.directoriesOnly && !(attr & kDirectory)) continue;
    fd.attr = attr;
    fd.name = dots ? fd.dots[i] : entry->alias;
    fd.identity = st.identity;
    fd.link = st.link;
    fd.size64 = st.directory ? 0 : st.size;
    fd.size = fd.size64 > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(fd.size64);
    packHostTime(st.modified, fd.date, fd.time);
    return Error::None;
  }
  fd.openDir.reset();  // the search is over: its directory need not stay open
  return Error::NoMoreFiles;
}

}  // namespace dos
