// DOS path parsing and resolution: drive, backslash components, "." and "..", 8.3 cut.
#include "platform/dos/dos_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/dos/short_names.h"
#include "platform/text/letter_case.h"

namespace dos {
namespace {

constexpr std::string_view kRefusedInNames = "\"+,/:;<=>[\\]| ";

struct Device {
  std::string_view name;
  std::string_view host;
};
// Entries are compared as they stand with the upper-cased base of a canonical name, so a name must
// be in upper case and at most 8 characters long to be found.
constexpr Device kDevices[] = {
    {"CON", "/dev/tty"},   {"NUL", "/dev/null"},  {"PRN", "/dev/null"},  {"AUX", "/dev/null"},
    {"CLOCK$", "/dev/null"}, {"COM1", "/dev/null"}, {"COM2", "/dev/null"}, {"COM3", "/dev/null"},
    {"COM4", "/dev/null"}, {"LPT1", "/dev/null"}, {"LPT2", "/dev/null"}, {"LPT3", "/dev/null"},
};

// Why a drive's folder cannot be used, as an errno, or 0.
int rootProblem(const std::string& root) {
  struct stat st{};
  // EIO is kept apart because resolve reports it as GeneralFailure; each other failure becomes
  // ENXIO and ends as NotReady.
  if (::stat(root.c_str(), &st) != 0) return errno == EIO ? EIO : ENXIO;
  if (!S_ISDIR(st.st_mode) || ::access(root.c_str(), R_OK | X_OK) != 0) return ENXIO;
  return 0;
}

}  // namespace

bool hasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Splits an upper-cased copy at the first dot and writes `out` only on success. The characters are
// checked before the cut, so a bad one beyond the eighth place still refuses the name.
// "longfilename.html" gives LONGFILE.HTM, "a." gives A, ".txt" fails for its empty base and
// "a.b.c" for the second dot.
bool canonicalName(std::string_view in, std::string& out, bool allowWild) {
  std::string up;
  for (char c : in) up += static_cast<char>(upper437(static_cast<uint8_t>(c)));
  size_t dot = up.find('.');
  std::string base = up.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : up.substr(dot + 1);
  if (base.empty() || ext.find('.') != std::string::npos) return false;
  for (char ch : base + ext) {
    // Unsigned, because where char is signed the bytes from 0x80 up would be negative and fall
    // under the 0x20 test.
    auto c = static_cast<uint8_t>(ch);
    // 0xFF has no glyph of its own: a host name made from it would come back as an alias.
    if (c < 0x20 || c == 0x7F || c == 0xFF || kRefusedInNames.find(ch) != std::string_view::npos) return false;
    if (!allowWild && (ch == '*' || ch == '?')) return false;
  }
  if (base.size() > 8) base.resize(8);
  if (ext.size() > 3) ext.resize(3);
  out = ext.empty() ? base : base + "." + ext;
  return true;
}

// Only the part before the first dot counts, so NUL.TXT is NUL. The view returned points into
// kDevices and not into the argument, so it outlives the caller's string.
std::string_view deviceOf(std::string_view canonical) {
  auto base = canonical.substr(0, canonical.find('.'));
  for (const auto& d : kDevices)
    if (d.name == base) return d.name;
  return {};
}

std::string deviceHostPath(std::string_view device) {
  for (const auto& d : kDevices)
    if (d.name == device) return std::string(d.host);
  return "/dev/null";
}

Error parsePath(std::string_view path, DosPath& out, bool allowWildLast) {
  if (path.empty() || path.size() > kMaxPathInput) return Error::PathNotFound;
  DosPath p;
  p.drive = currentDrive();
  if (path.size() >= 2 && path[1] == ':') {
    char l = text::upper(path[0]);
    if (l < 'A' || l > 'Z') return Error::InvalidDrive;
    p.drive = l - 'A';
    path.remove_prefix(2);
  }
  if (!driveMapped(p.drive)) return Error::InvalidDrive;
  // A leading separator starts at the root; otherwise the components go on top of the drive's own
  // directory. With D in \TWO, "D:X" gives D:\TWO\X and "D:\X" gives D:\X.
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) path.remove_prefix(1);
  else p.parts = driveDirectory(p.drive);

  std::vector<std::string_view> comps;
  size_t i = 0;
  // The `<=` yields a last empty component after a trailing separator or for an empty rest: "DIR\"
  // gives "DIR" and "", and "C:" gives just "". An empty component is accepted in that last place
  // only.
  while (i <= path.size()) {
    size_t j = path.find_first_of("\\/", i);
    if (j == std::string_view::npos) j = path.size();
    comps.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  for (size_t k = 0; k < comps.size(); ++k) {
    auto c = comps[k];
    bool last = k + 1 == comps.size();
    if (c.empty()) {
      if (last) break;  // a trailing backslash
      return Error::PathNotFound;
    }
    if (c == ".") continue;
    if (c == "..") {
      if (!p.parts.empty()) p.parts.pop_back();
      continue;
    }
    std::string name;
    // `last` counts the raw components, so a trailing backslash turns the name before it into a
    // folder on the way: "A*" may pass as a pattern, "A*\" is PathNotFound.
    if (!canonicalName(c, name, allowWildLast && last)) return last ? Error::FileNotFound : Error::PathNotFound;
    p.parts.push_back(name);
  }
  // Measured after the dots and the 8.3 cut are applied, so an input longer than 79 characters may
  // still fit.
  if (formatPath(p).size() > kMaxPath) return Error::PathNotFound;
  out = std::move(p);
  return Error::None;
}

std::string formatDirectory(const DosPath& p) {
  std::string s;
  for (const auto& part : p.parts) {
    if (!s.empty()) s += '\\';
    s += part;
  }
  return s;
}

std::string formatPath(const DosPath& p) {
  return std::string(1, static_cast<char>('A' + p.drive)) + ":\\" + formatDirectory(p);
}

std::string joinHost(const std::string& dir, std::string_view name) {
  std::string s = dir;
  if (s.empty() || s.back() != '/') s += '/';
  s += name;
  return s;
}

std::string_view lastHostName(const Resolved& r) {
  std::string_view host = r.host;
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is returned.
  return host.substr(host.rfind('/') + 1);
}

// Goes down from the drive's folder one alias table at a time, turning each DOS name into the raw
// host name. A missing last component still returns Error::None with `exists` false, so a caller
// that needs the entry must check the flag.
Error resolve(std::string_view path, Resolved& r, bool writing, bool allowWildLast) {
  r = Resolved{};
  if (Error e = parsePath(path, r.dos, allowWildLast); e != Error::None) return e;
  const int drive = r.dos.drive;
  const std::string root = *driveRoot(drive);
  // Each retry tests the folder again, so a drive that has come back lets the call go on.
  for (;;) {
    int err = rootProblem(root);
    if (err == 0) break;
    CriticalKind kind = err == EIO ? CriticalKind::GeneralFailure : CriticalKind::NotReady;
    if (!askRetry(kind, drive, writing)) return err == EIO ? Error::GeneralFailure : Error::NotReady;
  }
  std::string host = root;
  const auto& parts = r.dos.parts;
  // Comes after the readiness check, so "C:\" fails too when the drive's folder is gone.
  // `hostParent` stays empty for a root.
  if (parts.empty()) {
    r.host = root;
    r.exists = r.isDir = r.isRoot = true;
    return Error::None;
  }
  for (size_t k = 0; k < parts.size(); ++k) {
    bool last = k + 1 == parts.size();
    std::shared_ptr<const DirNames> table;
    Error e = withCritical(
        drive, writing,
        [&] {
          int err = 0;
          table = dirNames(host, err);
          return table ? 0 : err;
        },
        true);
    // What could not be read here is a folder and not the entry asked for, so FileNotFound becomes
    // PathNotFound.
    if (e != Error::None) return e == Error::FileNotFound ? Error::PathNotFound : e;
    if (last) {
      r.hostParent = host;
      // Tested after the folder's table was read, so C:\NOSUCH\NUL still fails, and before the
      // lookup, so a host file called nul cannot hide the device.
      auto dev = deviceOf(parts[k]);
      if (!dev.empty() && !hasWildcards(parts[k])) {
        r.device = std::string(dev);
        r.host = deviceHostPath(dev);
        r.exists = true;
        return Error::None;
      }
      // A pattern names no single entry, so it is not looked up and comes back as missing, with
      // `hostParent` as its folder.
      const DirEntry* entry = hasWildcards(parts[k]) ? nullptr : table->lookup(parts[k]);
      if (!entry) {
        r.host = joinHost(host, hostNameFor(parts[k]));
        // The host name DOS would make, held by an entry shown otherwise, asked for it too.
        r.inDispute = table->contested.count(parts[k]) > 0;
        return Error::None;
      }
      r.host = joinHost(host, entry->raw);
      struct stat st{};
      // A dangling link is shown but behaves as a file that cannot be opened.
      r.exists = true;
      r.isDir = ::stat(r.host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      return Error::None;
    }
    const DirEntry* entry = table->lookup(parts[k]);
    if (!entry) return Error::PathNotFound;
    // The next table read finds out whether this is a directory (ENOTDIR otherwise).
    host = joinHost(host, entry->raw);
  }
  return Error::None;
}

Error fullPath(std::string_view path, std::string& out) {
  DosPath p;
  if (Error e = parsePath(path, p, true); e != Error::None) return e;
  out = formatPath(p);
  return Error::None;
}

Error hostPath(std::string_view path, std::string& out) {
  Resolved r;
  if (Error e = resolve(path, r); e != Error::None) return e;
  out = r.host;
  return Error::None;
}

namespace {

std::optional<std::string> realPath(const std::string& p) {
  char real[PATH_MAX];
  if (!::realpath(p.c_str(), real)) return std::nullopt;
  return std::string(real);
}

// `realRoots` compares against the drives' folders with their links resolved.
std::optional<std::string> dosPathOfNormalized(const std::string& host, bool realRoots) {
  int best = -1;
  size_t bestLen = 0;
  for (int d = 0; d < kDriveCount; ++d) {
    auto root = driveRoot(d);
    if (root && realRoots) root = realPath(*root);
    if (!root) continue;
    // The character after the prefix must be a slash, or a drive on /home/a would claim /home/ab.
    // "/" is tested apart because it already ends in that slash.
    bool under = *root == "/" || host == *root || (host.size() > root->size() && host.compare(0, root->size(), *root) == 0 && host[root->size()] == '/');
    // The longest root wins; on equal lengths the lower drive letter stays.
    if (under && (best < 0 || root->size() > bestLen)) {
      best = d;
      bestLen = root->size();
    }
  }
  if (best < 0) return std::nullopt;
  std::string dir = realRoots ? *realPath(*driveRoot(best)) : *driveRoot(best);
  DosPath p;
  p.drive = best;
  std::string_view rest = std::string_view(host).substr(dir == "/" ? 0 : dir.size());
  size_t i = 0;
  while (i < rest.size()) {
    if (rest[i] == '/') {
      ++i;
      continue;
    }
    size_t j = rest.find('/', i);
    if (j == std::string_view::npos) j = rest.size();
    auto name = rest.substr(i, j - i);
    int err = 0;
    auto table = dirNames(dir, err);
    if (!table) return std::nullopt;
    const DirEntry* e = table->findRaw(name);
    // One component without a DOS name makes the whole path impossible to express, so there is no
    // partial result.
    if (!e || e->alias.empty()) return std::nullopt;
    p.parts.push_back(e->alias);
    dir = joinHost(dir, name);
    i = j;
  }
  return formatPath(p);
}

}  // namespace

std::optional<std::string> dosPathOfHost(std::string_view host) {
  std::string abs(host);
  if (abs.empty()) return std::nullopt;
  if (abs[0] != '/') {
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf)) return std::nullopt;
    abs = std::string(buf) + "/" + abs;
  }
  if (auto p = dosPathOfNormalized(normalizeHostPath(abs), false)) return p;
  // Through symbolic links the lexical path may miss the drive that holds the real one.
  if (auto real = realPath(abs)) return dosPathOfNormalized(*real, true);
  return std::nullopt;
}

}  // namespace dos
