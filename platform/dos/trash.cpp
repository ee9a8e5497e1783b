// Deleting into the FreeDesktop.org trash, listing what it keeps and bringing files back.
#include "platform/dos/trash.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/dos/clock.h"
#include "platform/dos/drives.h"

namespace dos {
namespace {

std::vector<std::string>& fakeTops() {
  static std::vector<std::string> tops;
  return tops;
}

std::string parentOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string join(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

// $XDG_DATA_HOME/Trash; a relative XDG_DATA_HOME does not count, as the base directory
// rules say. "" without a home.
std::string homeTrash() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return join(normalizeHostPath(xdg), "Trash");
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return join(normalizeHostPath(home), ".local/share/Trash");
  return {};
}

const std::string* fakeTopOf(const std::string& path) {
  const std::string* best = nullptr;
  for (const std::string& t : fakeTops())
    if ((path == t || path.starts_with(t == "/" ? t : t + "/")) && (!best || t.size() > best->size())) best = &t;
  return best;
}

// What tells two file systems apart: the device of the path or of its nearest existing
// folder above.
std::string fileSystemOf(std::string path) {
  if (const std::string* t = fakeTopOf(path)) return "top:" + *t;
  struct stat st{};
  while (::stat(path.c_str(), &st) != 0) {
    if (path == "/") return {};
    path = parentOf(path);
  }
  return std::to_string(st.st_dev);
}

// The top folder of the file system that holds the folder `dir`.
std::string topOf(const std::string& dir) {
  if (const std::string* t = fakeTopOf(dir)) return *t;
  struct stat st{};
  if (::stat(dir.c_str(), &st) != 0) return {};
  std::string top = dir;
  while (top != "/") {
    const std::string up = parentOf(top);
    struct stat above{};
    if (::stat(up.c_str(), &above) != 0 || above.st_dev != st.st_dev) break;
    top = up;
  }
  return top;
}

bool isRealDirectory(const std::string& path, bool mustBeOwn = false) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (!mustBeOwn || st.st_uid == ::getuid());
}

// Makes the folder when it is missing; a link or a file in its place is no folder. On
// failure `err` gets the errno of the mkdir, or ENOTDIR.
bool ensureDirectory(const std::string& path, int& err, bool mustBeOwn = false) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    err = errno;
    return false;
  }
  if (isRealDirectory(path, mustBeOwn)) return true;
  err = ENOTDIR;
  return false;
}

bool usableTrash(const std::string& trash, bool mustBeOwn, int& err) {
  return ensureDirectory(trash, err, mustBeOwn) && ensureDirectory(trash + "/files", err) &&
         ensureDirectory(trash + "/info", err);
}

bool stickyFolder(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
}

// What DEL writes into is all UNDELETE reads from: the trash a real folder (the user's own
// at the top of a file system, under a shared .Trash only with its sticky bit), its
// files/ and info/ real folders, never links that could lead anywhere.
bool trustedTrash(const std::string& trash, bool mustBeOwn) {
  return isRealDirectory(trash, mustBeOwn) && isRealDirectory(trash + "/files") && isRealDirectory(trash + "/info");
}

bool noRoom(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

std::string uid() { return std::to_string(::getuid()); }

// The trash a file of the host folder `dir` goes to, made where it is missing; "" when
// none can be used, and then `err` says what stopped the last one tried.
std::string trashFor(const std::string& dir, int& err) {
  err = ENOTDIR;
  const std::string home = homeTrash();
  if (!home.empty() && fileSystemOf(dir) == fileSystemOf(home)) {
    // Its folders above are made as a file manager makes them.
    for (size_t at = 1; (at = home.find('/', at)) != std::string::npos; ++at) ::mkdir(home.substr(0, at).c_str(), 0700);
    return usableTrash(home, false, err) ? home : std::string();
  }
  const std::string top = topOf(dir);
  if (top.empty()) return {};
  // The administrator's shared .Trash counts only as a real folder with the sticky bit.
  const std::string shared = join(top, ".Trash");
  if (stickyFolder(shared)) {
    const std::string own = shared + "/" + uid();
    if (usableTrash(own, true, err)) return own;
  }
  const std::string own = join(top, ".Trash-" + uid());
  return usableTrash(own, true, err) ? own : std::string();
}

int renameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  if (err != EINVAL && err != ENOSYS) return err;
  if (::access(to.c_str(), F_OK) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The n-th name tried in files/: the file's own, then "name_2.ext", "name_3.ext", ...,
// short enough to carry ".trashinfo".
std::string candidateName(const std::string& name, int n) {
  constexpr size_t kLongest = 255 - 10;
  size_t dot = name.rfind('.');
  if (dot == 0 || dot == std::string::npos) dot = name.size();
  std::string stem = name.substr(0, dot), ext = name.substr(dot);
  const std::string tail = n == 1 ? std::string() : "_" + std::to_string(n);
  if (ext.size() > 20) {
    stem = name;
    ext.clear();
  }
  if (stem.size() + tail.size() + ext.size() > kLongest) stem.resize(kLongest - tail.size() - ext.size());
  return stem + tail + ext;
}

time_t deletionTime() {
  if (std::optional<time_t> dos = setClockNow()) return *dos;
  return ::time(nullptr);
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

std::optional<std::string> readSmallFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buf[4096];
  ssize_t n = 0;
  while ((n = ::read(fd, buf, sizeof buf)) > 0 && text.size() < 65536) text.append(buf, size_t(n));
  ::close(fd);
  return text;
}

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~' || c == '/';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

int unlinkHostFile(const std::string& host) { return ::unlink(host.c_str()) == 0 ? 0 : errno; }

bool trashEnabled() {
  const char* v = std::getenv("DOS_TRASH");
  return !(v && ::strcasecmp(v, "off") == 0);
}

int moveToTrash(const std::string& host, TrashRefusal& refused) {
  // What stops the trash stops nothing else: the file stays and the caller is told why.
  auto refuse = [&refused](int err) {
    if (err == EROFS) return err;  // the file could not be deleted at all
    refused = noRoom(err) ? TrashRefusal::DiskFull : TrashRefusal::NoTrash;
    return 0;
  };
  refused = TrashRefusal::None;
  int err = 0;
  const std::string trash = trashFor(parentOf(host), err);
  if (trash.empty()) return refuse(err);
  const std::string info = formatTrashInfo(host, deletionTime());
  const std::string name = baseName(host);
  for (int n = 1; n < 10000; ++n) {
    const std::string candidate = candidateName(name, n);
    const std::string kept = trash + "/files/" + candidate;
    struct stat st{};
    if (::lstat(kept.c_str(), &st) == 0) continue;
    // The record comes first and claims the name: two deletes never share one.
    const std::string record = trash + "/info/" + candidate + ".trashinfo";
    int fd = ::open(record.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return refuse(errno);
    const bool written = writeAll(fd, info);
    err = written ? 0 : errno;
    if (::close(fd) != 0 && written) err = errno;
    if (err != 0) {
      ::unlink(record.c_str());
      return refuse(err);
    }
    err = renameNoReplace(host, kept);
    if (err == 0) return 0;
    ::unlink(record.c_str());
    if (err == EEXIST) continue;
    // EXDEV: another mount of the same device, which this trash cannot take it from.
    if (err == EXDEV || noRoom(err)) return refuse(err);
    return err;
  }
  return refuse(ENOTDIR);
}

std::vector<TrashEntry> trashedFrom(const std::string& hostDir) {
  struct Trash {
    std::string path, base;  // a relative Path is taken from `base`
    bool trusted = false;
  };
  std::vector<Trash> trashes;
  if (std::string home = homeTrash(); !home.empty()) trashes.push_back({home, parentOf(home), trustedTrash(home, false)});
  if (std::string top = topOf(hostDir); !top.empty()) {
    const std::string shared = join(top, ".Trash/" + uid());
    trashes.push_back({shared, top, stickyFolder(join(top, ".Trash")) && trustedTrash(shared, true)});
    const std::string own = join(top, ".Trash-" + uid());
    trashes.push_back({own, top, trustedTrash(own, true)});
  }
  std::string real = hostDir;
  if (char* r = ::realpath(hostDir.c_str(), nullptr)) {
    real = r;
    ::free(r);
  }
  std::vector<TrashEntry> out;
  for (size_t i = 0; i < trashes.size(); ++i) {
    bool seen = false;
    for (size_t j = 0; j < i; ++j) seen = seen || trashes[j].path == trashes[i].path;
    if (seen || !trashes[i].trusted) continue;
    const std::string infoDir = trashes[i].path + "/info";
    DIR* d = ::opendir(infoDir.c_str());
    if (!d) continue;
    constexpr std::string_view kSuffix = ".trashinfo";
    while (dirent* e = ::readdir(d)) {
      std::string file = e->d_name;
      if (file.size() <= kSuffix.size() || !file.ends_with(kSuffix)) continue;
      TrashEntry entry;
      entry.record = infoDir + "/" + file;
      std::optional<std::string> text = readSmallFile(entry.record);
      std::string path;
      if (!text || !parseTrashInfo(*text, path, entry.deleted) || path.empty()) continue;
      entry.original = normalizeHostPath(path[0] == '/' ? path : join(trashes[i].base, path));
      const std::string from = parentOf(entry.original);
      if (from != hostDir && from != real) continue;
      entry.kept = trashes[i].path + "/files/" + file.substr(0, file.size() - kSuffix.size());
      struct stat st{};
      if (::lstat(entry.kept.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      out.push_back(std::move(entry));
    }
    ::closedir(d);
  }
  return out;
}

int restoreFromTrash(const TrashEntry& entry, const std::string& target) {
  int err = renameNoReplace(entry.kept, target);
  if (err == 0) ::unlink(entry.record.c_str());
  return err;
}

std::string formatTrashInfo(std::string_view original, time_t deleted) {
  std::string path;
  for (unsigned char c : original) {
    if (unreserved(c)) {
      path += char(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      path += hex;
    }
  }
  struct tm tm{};
  ::localtime_r(&deleted, &tm);
  char date[64];
  std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return "[Trash Info]\nPath=" + path + "\nDeletionDate=" + date + "\n";
}

bool parseTrashInfo(std::string_view text, std::string& path, time_t& deleted) {
  bool inGroup = false, sawGroup = false, sawPath = false;
  deleted = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inGroup = line == "[Trash Info]";
      // The group must come first.
      if (!sawGroup && !inGroup) return false;
      sawGroup = true;
      continue;
    }
    if (!inGroup) {
      if (!sawGroup) return false;
      continue;
    }
    if (line.starts_with("Path=")) {
      path.clear();
      std::string_view v = line.substr(5);
      for (size_t i = 0; i < v.size(); ++i) {
        int hi = 0, lo = 0;
        if (v[i] == '%' && i + 2 < v.size() && (hi = hexValue(v[i + 1])) >= 0 && (lo = hexValue(v[i + 2])) >= 0) {
          path += char(hi << 4 | lo);
          i += 2;
        } else {
          path += v[i];
        }
      }
      sawPath = true;
    } else if (line.starts_with("DeletionDate=")) {
      struct tm tm{};
      int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
      if (std::sscanf(std::string(line.substr(13)).c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour,
                      &minute, &second) == 6) {
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        time_t t = ::mktime(&tm);
        deleted = t == time_t(-1) ? 0 : t;
      }
    }
  }
  return sawPath;
}

void setFileSystemTopsForTests(std::vector<std::string> tops) {
  for (std::string& t : tops) t = normalizeHostPath(t);
  fakeTops() = std::move(tops);
}

}  // namespace dos
