// The alias rule: a pure function of a directory's names, so aliases stay put while the
// directory is unchanged, whatever order the host lists it in.
#include "platform/dos/short_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos/dos.h"
#include "platform/text/cp437.h"
#include "platform/text/letter_case.h"
#include "platform/text/utf8.h"

namespace dos {
namespace {

struct CasePair {
  uint8_t lower, upper;
};
constexpr CasePair kCasePairs437[] = {
    {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
    {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},
};

constexpr std::string_view kReservedNames[] = {
    "CON", "PRN", "AUX", "NUL", "CLOCK$", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3",
};

constexpr std::string_view kKeptPunctuation = "!#$%&'()-@^_{}~`";

// One character of a host name after UTF-8 decoding; an undecodable byte is `bad`.
struct HostChar {
  char32_t cp = 0;
  bool bad = false;
};

std::vector<HostChar> decodeUtf8(std::string_view s) {
  std::vector<HostChar> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    char32_t cp = 0;
    size_t len = text::decodeUtf8(s, i, cp);
    if (len == 0) {
      out.push_back({0, true});
      ++i;
    } else {
      out.push_back({cp, false});
      i += len;
    }
  }
  return out;
}

struct Shape {
  std::string base, ext;
  bool fits = false;
  std::string plain;  // B[.E]
};

// Maps the characters of one part; sets lossy/reshaped as it goes.
std::string mapPart(const std::vector<HostChar>& chars, bool& lossy, bool& reshaped) {
  std::string out;
  for (const auto& c : chars) {
    if (c.bad) {
      out += '_';
      lossy = true;
    } else if (c.cp == ' ') {
      reshaped = true;
    } else if (c.cp >= 'a' && c.cp <= 'z') {
      out += static_cast<char>(c.cp - 'a' + 'A');
    } else if ((c.cp >= 'A' && c.cp <= 'Z') || (c.cp >= '0' && c.cp <= '9') ||
               (c.cp < 0x80 && kKeptPunctuation.find(static_cast<char>(c.cp)) != std::string_view::npos)) {
      out += static_cast<char>(c.cp);
    } else if (c.cp < 0x80) {
      out += '_';
      lossy = true;
    } else {
      auto byte = text::unicodeToCp437(c.cp);
      if (byte && *byte >= 0x80 && *byte <= 0xFE) {
        out += static_cast<char>(upper437(*byte));
      } else {
        out += '_';
        lossy = true;
      }
    }
  }
  return out;
}

bool keptAscii(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         kKeptPunctuation.find(c) != std::string_view::npos;
}

// Most names are plain ASCII with at most one inner dot: their shape needs no decoding.
bool plainShape(std::string_view raw, Shape& s) {
  size_t dot = std::string_view::npos;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '.' && dot == std::string_view::npos && i > 0 && i + 1 < raw.size()) dot = i;
    else if (!keptAscii(c)) return false;
  }
  if (raw.empty()) return false;
  s.base = text::upper(raw.substr(0, dot));
  s.ext = dot == std::string_view::npos ? std::string() : text::upper(raw.substr(dot + 1));
  bool reserved = std::find(std::begin(kReservedNames), std::end(kReservedNames), s.base) != std::end(kReservedNames);
  s.fits = s.base.size() <= 8 && s.ext.size() <= 3 && !reserved;
  s.plain = s.ext.empty() ? s.base : s.base + "." + s.ext;
  return true;
}

Shape shapeOf(std::string_view raw) {
  if (Shape plain; plainShape(raw, plain)) return plain;
  auto chars = decodeUtf8(raw);
  bool lossy = false, reshaped = false;
  size_t start = 0;
  while (start < chars.size() && !chars[start].bad && chars[start].cp == '.') ++start;
  if (start > 0) reshaped = true;
  std::vector<HostChar> rest(chars.begin() + static_cast<long>(start), chars.end());
  size_t lastDot = std::string::npos;
  for (size_t i = 0; i < rest.size(); ++i)
    if (!rest[i].bad && rest[i].cp == '.') lastDot = i;
  std::vector<HostChar> b, e;
  bool hasExt = lastDot != std::string::npos && lastDot + 1 < rest.size();
  size_t baseEnd = hasExt ? lastDot : rest.size();
  for (size_t i = 0; i < baseEnd; ++i) {
    if (!rest[i].bad && rest[i].cp == '.') reshaped = true;
    else b.push_back(rest[i]);
  }
  if (!hasExt && lastDot != std::string::npos) reshaped = true;  // a trailing dot
  if (hasExt) e.assign(rest.begin() + static_cast<long>(lastDot) + 1, rest.end());
  Shape s;
  s.base = mapPart(b, lossy, reshaped);
  s.ext = mapPart(e, lossy, reshaped);
  if (s.base.empty()) {
    s.base = "_";
    lossy = true;
  }
  bool reserved = std::find(std::begin(kReservedNames), std::end(kReservedNames), s.base) != std::end(kReservedNames);
  s.fits = !lossy && !reshaped && s.base.size() <= 8 && s.ext.size() <= 3 && !reserved;
  s.plain = s.ext.empty() ? s.base : s.base + "." + s.ext;
  return s;
}

struct CachedTable {
  struct timespec mtime{};
  dev_t dev = 0;
  ino_t ino = 0;
  std::shared_ptr<const DirTable> table;
};

// Host file times move in steps: a clock tick on the usual file systems, seconds on FAT
// media and network shares. A folder changed again within the step of its listing keeps
// its mtime, so a table read that soon after the last change is not trusted.
constexpr int64_t kSettleNanos = 100'000'000;
constexpr int64_t kCoarseSettleNanos = 2'500'000'000;

// File systems whose times are only good to a second or two.
constexpr long kCoarseTimeFileSystems[] = {
    0x4d44,      // FAT
    0x2011BAB0,  // exFAT
    0x6969,      // NFS
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x517B,      // SMB
    0x65735546,  // FUSE
};

bool settled(const std::string& dir, const struct timespec& mtime) {
  int64_t step = kSettleNanos;
  struct statfs fs{};
  if (::statfs(dir.c_str(), &fs) == 0)
    for (long t : kCoarseTimeFileSystems)
      if (static_cast<long>(fs.f_type) == t) step = kCoarseSettleNanos;
  struct timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  int64_t age = (static_cast<int64_t>(now.tv_sec) - mtime.tv_sec) * 1'000'000'000 + (now.tv_nsec - mtime.tv_nsec);
  return age > step;
}

std::map<std::string, CachedTable>& cache() {
  static std::map<std::string, CachedTable> c;
  return c;
}

// Enough for a deep walk; past it the cache starts over rather than grow without end.
constexpr size_t kMaxCachedDirs = 256;

}  // namespace

uint8_t upper437(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  for (const auto& p : kCasePairs437)
    if (p.lower == c) return p.upper;
  return c;
}

uint8_t upperCase(uint8_t c) { return upper437(c); }

uint8_t lower437(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A' + 'a');
  for (const auto& p : kCasePairs437)
    if (p.upper == c) return p.lower;
  return c;
}

std::vector<std::string> makeAliases(const std::vector<std::string>& rawNames) {
  std::vector<Shape> shapes;
  shapes.reserve(rawNames.size());
  for (const auto& r : rawNames) shapes.push_back(shapeOf(r));

  std::vector<std::string> alias(rawNames.size());

  // Plain names first: in each group the exact spelling wins, else the smallest raw name.
  std::unordered_map<std::string, size_t> winner;
  winner.reserve(rawNames.size());
  for (size_t i = 0; i < shapes.size(); ++i) {
    if (!shapes[i].fits) continue;
    auto [it, inserted] = winner.emplace(shapes[i].plain, i);
    if (inserted) continue;
    size_t cur = it->second;
    bool curExact = rawNames[cur] == shapes[i].plain;
    bool iExact = rawNames[i] == shapes[i].plain;
    if (iExact && !curExact) it->second = i;
    else if (!curExact && !iExact && rawNames[i] < rawNames[cur]) it->second = i;
  }
  std::vector<size_t> rest;
  for (size_t i = 0; i < shapes.size(); ++i) {
    auto it = shapes[i].fits ? winner.find(shapes[i].plain) : winner.end();
    if (it != winner.end() && it->second == i) alias[i] = shapes[i].plain;
    else rest.push_back(i);
  }
  if (rest.empty()) return alias;  // the usual folder: every name is its own alias
  std::unordered_set<std::string> used;
  used.reserve(rawNames.size());
  for (const std::string& a : alias)
    if (!a.empty()) used.insert(a);

  std::sort(rest.begin(), rest.end(), [&](size_t a, size_t b) {
    if (shapes[a].base != shapes[b].base) return shapes[a].base < shapes[b].base;
    if (shapes[a].ext != shapes[b].ext) return shapes[a].ext < shapes[b].ext;
    return rawNames[a] < rawNames[b];
  });
  // Where to go on per candidate prefix, extension and tail width: every smaller number
  // there is taken, so this gives what trying ~1, ~2, ... each time would, without the
  // quadratic walk over a big group.
  std::unordered_map<std::string, int> nextTail;
  for (size_t i : rest) {
    const Shape& s = shapes[i];
    std::string ext = s.ext.empty() ? "" : "." + s.ext.substr(0, 3);
    int low = 1;
    for (int digits = 1; digits <= 6 && alias[i].empty(); ++digits, low *= 10) {
      std::string prefix = s.base.substr(0, std::min(s.base.size(), static_cast<size_t>(7 - digits)));
      int& n = nextTail[prefix + ext + "/" + std::to_string(digits)];
      if (n < low) n = low;
      for (; n < low * 10; ++n) {
        std::string cand = prefix + "~" + std::to_string(n) + ext;
        if (used.insert(cand).second) {
          alias[i] = cand;
          ++n;
          break;
        }
      }
    }
  }
  return alias;
}

const DirEntry* DirTable::find(std::string_view name) const {
  auto it = std::lower_bound(entries.begin(), entries.end(), name,
                             [](const DirEntry& e, std::string_view n) { return e.alias < n; });
  if (it == entries.end() || it->alias != name) return nullptr;
  return &*it;
}

const DirEntry* DirTable::findRaw(std::string_view raw) const {
  for (const auto& e : entries)
    if (e.raw == raw) return &e;
  return nullptr;
}

std::shared_ptr<const DirTable> dirTable(const std::string& hostDir, int& err) {
  struct stat st{};
  if (::stat(hostDir.c_str(), &st) != 0) {
    err = errno;
    return nullptr;
  }
  if (!S_ISDIR(st.st_mode)) {
    err = ENOTDIR;
    return nullptr;
  }
  auto& c = cache();
  auto it = c.find(hostDir);
  if (it != c.end() && it->second.dev == st.st_dev && it->second.ino == st.st_ino &&
      it->second.mtime.tv_sec == st.st_mtim.tv_sec && it->second.mtime.tv_nsec == st.st_mtim.tv_nsec)
    return it->second.table;

  DIR* d = ::opendir(hostDir.c_str());
  if (!d) {
    err = errno;
    return nullptr;
  }
  std::vector<std::string> names;
  std::vector<bool> maybeDirectory;
  while (dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.') continue;  // ".", ".." and the host's hidden names
    names.emplace_back(e->d_name);
    // A link or an unknown type may still lead to a directory.
    maybeDirectory.push_back(e->d_type == DT_DIR || e->d_type == DT_LNK || e->d_type == DT_UNKNOWN);
  }
  ::closedir(d);
  auto aliases = makeAliases(names);
  // Sorting the indices moves four bytes where an entry would move two strings.
  std::vector<uint32_t> order;
  order.reserve(names.size());
  for (uint32_t i = 0; i < names.size(); ++i)
    if (!aliases[i].empty()) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return aliases[a] < aliases[b]; });
  auto table = std::make_shared<DirTable>();
  table->entries.reserve(order.size());
  for (uint32_t i : order) table->entries.push_back({std::move(aliases[i]), std::move(names[i]), maybeDirectory[i]});
  if (c.size() >= kMaxCachedDirs) c.clear();
  if (settled(hostDir, st.st_mtim)) c[hostDir] = CachedTable{st.st_mtim, st.st_dev, st.st_ino, table};
  else c.erase(hostDir);
  return table;
}

void forgetDirTable(const std::string& hostDir) { cache().erase(hostDir); }

void clearDirTables() { cache().clear(); }

std::string hostNameFor(std::string_view canonical) {
  std::string out;
  for (char ch : canonical) {
    auto b = lower437(static_cast<uint8_t>(ch));
    text::appendUtf8(out, b < 0x80 ? char32_t(b) : text::cp437ToUnicode(b));
  }
  return out;
}

}  // namespace dos
