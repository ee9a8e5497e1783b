// user.DOSATTRIB in the form other DOS layers on POSIX read, and the write bits for R.
#include "platform/dos/attributes.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"

namespace dos {
namespace {

constexpr const char* kAttrName = "user.DOSATTRIB";
constexpr uint8_t kStoredBits = kReadOnly | kHidden | kSystem | kArchive;

XattrFunctions& xattrs() {
  static XattrFunctions f{::getxattr, ::setxattr};
  return f;
}

// getxattrat (Linux 6.13) reads the xattr relative to a directory, without walking the
// full path again for every entry of a listing. Older C libraries do not know its number.
#if defined(__NR_getxattrat)
constexpr long kGetxattrat = __NR_getxattrat;
#elif defined(__x86_64__) || defined(__aarch64__)
constexpr long kGetxattrat = 464;
#else
constexpr long kGetxattrat = -1;
#endif

struct XattrArgs {
  uint64_t value;
  uint32_t size;
  uint32_t flags;
};

bool& haveGetxattrat() {
  static bool have = kGetxattrat >= 0;
  return have;
}

// -1 with errno ENOSYS where the kernel lacks the call (or a sandbox refuses it).
ssize_t getxattrAt(int dirFd, const char* name, const char* attr, void* buf, size_t size) {
  if (!haveGetxattrat()) {
    errno = ENOSYS;
    return -1;
  }
  XattrArgs args{reinterpret_cast<uintptr_t>(buf), static_cast<uint32_t>(size), 0};
  long n = ::syscall(kGetxattrat, dirFd, name, 0, attr, &args, sizeof args);
  if (n < 0 && (errno == ENOSYS || errno == EPERM)) {
    haveGetxattrat() = false;
    errno = ENOSYS;
  }
  return static_cast<ssize_t>(n);
}

uint32_t le32(std::string_view v, size_t off) {
  return static_cast<uint32_t>(static_cast<uint8_t>(v[off])) | static_cast<uint32_t>(static_cast<uint8_t>(v[off + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(v[off + 2])) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(v[off + 3])) << 24;
}

std::optional<uint32_t> parseHex(std::string_view s) {
  if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return std::nullopt;
  uint32_t v = 0;
  for (size_t i = 2; i < s.size(); ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0 || v > 0x0FFFFFFF) return std::nullopt;
    v = v << 4 | static_cast<uint32_t>(d);
  }
  return v;
}

// What the xattr says, or nullopt when there is none (or the file system has none).
std::optional<uint32_t> readStored(const std::string& host, int& err) {
  char buf[256];
  ssize_t n = xattrs().get(host.c_str(), kAttrName, buf, sizeof buf);
  if (n < 0) {
    err = errno;
    return std::nullopt;
  }
  err = 0;
  return parseDosAttrib(std::string_view(buf, static_cast<size_t>(n)));
}

int writeStored(const std::string& host, uint8_t bits) {
  std::string v = formatDosAttrib(bits);
  if (xattrs().set(host.c_str(), kAttrName, v.data(), v.size(), 0) == 0) return 0;
  int err = errno;
  if (err != EACCES && err != EPERM) return err;
  // A read-only file takes the xattr only after write permission is given back for a moment.
  struct stat st{};
  if (::stat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR)) return err;
  if (::chmod(host.c_str(), st.st_mode | S_IWUSR) != 0) return err;
  int r = xattrs().set(host.c_str(), kAttrName, v.data(), v.size(), 0) == 0 ? 0 : errno;
  ::chmod(host.c_str(), st.st_mode & 07777);
  return r;
}

}  // namespace

void setXattrFunctionsForTests(XattrFunctions f) { xattrs() = f.get && f.set ? f : XattrFunctions{::getxattr, ::setxattr}; }

std::optional<uint32_t> parseDosAttrib(std::string_view v) {
  size_t nul = v.find('\0');
  if (nul == std::string_view::npos) return parseHex(v);
  auto text = parseHex(v.substr(0, nul));
  // NDR: the string, padded to 2, version and level, padded to 4, then the version's body.
  size_t off = (nul + 1 + 1) & ~size_t{1};
  if (off + 4 > v.size()) return text;
  unsigned version = static_cast<uint8_t>(v[off]) | static_cast<uint8_t>(v[off + 1]) << 8;
  off = (off + 4 + 3) & ~size_t{3};
  switch (version) {
    case 1:
      if (off + 4 <= v.size()) return le32(v, off);
      return text;
    case 2:
      if (off + 8 <= v.size()) return le32(v, off + 4);
      return text;
    case 3:
    case 4:
    case 5:
      if (off + 8 <= v.size() && (le32(v, off) & 1)) return le32(v, off + 4);
      return text;
    default:
      return text;
  }
}

std::string formatDosAttrib(uint8_t attr) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(attr & kStoredBits));
  return buf;
}

int hostAttributes(const std::string& host, uint8_t& attr) {
  struct stat st{};
  if (::stat(host.c_str(), &st) != 0) return errno;
  attr = attributesOf(host, st);
  return 0;
}

namespace {

uint8_t combine(std::optional<uint32_t> stored, bool dir, bool writable) {
  uint8_t a = 0;
  if (stored) a = static_cast<uint8_t>(*stored & (dir ? (kReadOnly | kHidden | kSystem | kArchive) : (kHidden | kSystem | kArchive)));
  else if (!dir) a = kArchive;
  if (dir) a |= kDirectory;
  else if (!writable) a |= kReadOnly;
  return a;
}

uint8_t combine(std::optional<uint32_t> stored, const struct stat& st) {
  return combine(stored, S_ISDIR(st.st_mode), (st.st_mode & S_IWUSR) != 0);
}

}  // namespace

uint8_t attributesOf(const std::string& host, const struct stat& st) {
  int err = 0;
  return combine(readStored(host, err), st);
}

uint8_t attributesOf(const std::string& host, bool directory, bool writable) {
  int err = 0;
  return combine(readStored(host, err), directory, writable);
}

uint8_t attributesAt(int dirFd, const std::string& name, const std::string& dir, const struct stat& st) {
  return attributesAt(dirFd, name, dir, S_ISDIR(st.st_mode), (st.st_mode & S_IWUSR) != 0);
}

uint8_t attributesAt(int dirFd, const std::string& name, const std::string& dir, bool directory, bool writable) {
  int err = 0;
  if (xattrs().get != &::getxattr) return combine(readStored(joinHost(dir, name), err), directory, writable);
  char buf[256];
  ssize_t n = getxattrAt(dirFd, name.c_str(), kAttrName, buf, sizeof buf);
  if (n >= 0) return combine(parseDosAttrib(std::string_view(buf, static_cast<size_t>(n))), directory, writable);
  // No xattr, or none on this file system, is the common answer; anything odder is asked
  // again the ordinary way.
  if (errno == ENODATA || errno == ENOTSUP) return combine(std::nullopt, directory, writable);
  return combine(readStored(joinHost(dir, name), err), directory, writable);
}

int setHostAttributes(const std::string& host, uint8_t attr) {
  struct stat st{};
  if (::stat(host.c_str(), &st) != 0) return errno;
  bool dir = S_ISDIR(st.st_mode);
  uint8_t bits = attr & kStoredBits;
  // The same bits again are not written: the shell sets its files' attributes at every start.
  int readErr = 0;
  std::optional<uint32_t> stored = readStored(host, readErr);
  int err = stored && *stored == bits ? 0 : writeStored(host, bits);
  if (err == ENOTSUP || err == EOPNOTSUPP) {
    // Without xattrs only the defaults can be had: archive on, hidden and system off.
    if (bits & (kHidden | kSystem)) return EACCES;
    if (dir && (bits & kReadOnly)) return EACCES;
    err = 0;
  }
  if (err != 0) return err;
  if (!dir) {
    mode_t mode = st.st_mode & 07777;
    mode_t want = (attr & kReadOnly) ? (mode & ~mode_t{S_IWUSR | S_IWGRP | S_IWOTH}) : (mode | S_IWUSR);
    if (want != mode && ::chmod(host.c_str(), want) != 0) return errno;
  }
  return 0;
}

void markArchive(const std::string& host) {
  int err = 0;
  auto stored = readStored(host, err);
  if (!stored) {
    // No xattr reads as archive already; only a real failure is worth nothing here.
    return;
  }
  if (*stored & kArchive) return;
  writeStored(host, static_cast<uint8_t>((*stored | kArchive) & kStoredBits));
}

}  // namespace dos
