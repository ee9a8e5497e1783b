// The alias rule: an entry's alias comes from its own host name and those that ask for the
// same one, so it stays put whatever order the host lists the directory in and whatever
// other entries come and go.
#include "platform/dos/short_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <cstring>
#include <map>
#include <optional>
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
  bool shortBase = false;  // all but a long extension fits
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
    } else {
      // Anything else, non-ASCII too: an alias holds only what the shell's name check
      // takes, so every name shown can be typed back.
      out += '_';
      lossy = true;
    }
  }
  return out;
}

// A table, since every character of every name of a folder is looked up.
constexpr std::array<bool, 256> kKeptAscii = [] {
  std::array<bool, 256> kept{};
  for (int c = 0; c < 256; ++c)
    kept[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              kKeptPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
  return kept;
}();

bool keptAscii(char c) { return kKeptAscii[static_cast<uint8_t>(c)]; }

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
  s.shortBase = s.base.size() <= 8 && s.ext.size() > 3 && !reserved;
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
  s.shortBase = !lossy && !reshaped && s.base.size() <= 8 && s.ext.size() > 3 && !reserved;
  s.plain = s.ext.empty() ? s.base : s.base + "." + s.ext;
  return s;
}

// 32-bit FNV-1a of a host name, try k hashing the name followed by the byte k; then
// mixed so that names a digit apart (IMG_0001, IMG_0002) differ in every bit taken.
uint32_t nameHash(std::string_view raw, int k) {
  uint32_t h = 2166136261u;
  auto mix = [&h](uint8_t b) {
    h ^= b;
    h *= 16777619u;
  };
  for (char c : raw) mix(static_cast<uint8_t>(c));
  if (k > 0) mix(static_cast<uint8_t>(k));
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

constexpr std::string_view kHashDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
// Tries per entry before it is left without an alias.
constexpr int kHashTries = 256;

// Try 0: three characters of the base, "~", four digits of 20 bits of the hash folded as
// (h ^ h >> 20) & 0xFFFFF, so that among 2,000 names of one prefix and extension fewer
// than one in 200 meets another's. Later tries, the wider form: two characters, "~", five
// digits of 25 bits folded as (h ^ h >> 25) & 0x1FFFFFF, of another shape than try 0's
// ("~" one place earlier), so the two never take each other's aliases. Then the
// extension, cut to 3.
std::string hashedAlias(const Shape& s, std::string_view raw, int k) {
  const uint32_t h = nameHash(raw, k);
  const int digits = k == 0 ? 4 : 5;
  const uint32_t bits = k == 0 ? (h ^ (h >> 20)) & 0xFFFFF : (h ^ (h >> 25)) & 0x1FFFFFF;
  std::string a = s.base.substr(0, k == 0 ? 3 : 2);
  a += '~';
  for (int d = digits - 1; d >= 0; --d) a += kHashDigits[(bits >> (5 * d)) & 31];
  if (!s.ext.empty()) a += "." + s.ext.substr(0, 3);
  return a;
}

// The name an entry asks for first: its own when it fits, the extension cut to three when
// only that is long (IMG_0001.jpeg is IMG_0001.JPE), else its hashed form.
std::string preferredAlias(const Shape& s, std::string_view raw) {
  if (s.fits) return s.plain;
  if (s.shortBase) return s.base + "." + s.ext.substr(0, 3);
  return hashedAlias(s, raw, 0);
}

// preferredAlias(shapeOf(raw), raw) without building the shape or a string, for the usual
// name that is plain ASCII and fits 8.3 as it is (its alias is itself upper-cased).
PackedAlias preferredAliasOf(std::string_view raw) {
  auto slow = [raw] { return PackedAlias(preferredAlias(shapeOf(raw), raw)); };
  char alias[12];
  if (raw.empty() || raw.size() > sizeof alias) return slow();
  size_t dot = std::string_view::npos;
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '.') {
      // Only one dot, inside the name, stays as it is.
      if (dot != std::string_view::npos || i == 0 || i + 1 == raw.size()) return slow();
      dot = i;
    } else if (!keptAscii(c)) {
      return slow();
    }
    alias[i] = text::upper(c);
  }
  const size_t base = dot == std::string_view::npos ? raw.size() : dot;
  const size_t ext = dot == std::string_view::npos ? 0 : raw.size() - dot - 1;
  if (base > 8 || ext > 3) return slow();
  const std::string_view baseText(alias, base);
  if (std::find(std::begin(kReservedNames), std::end(kReservedNames), baseText) != std::end(kReservedNames))
    return slow();
  return PackedAlias(std::string_view(alias, raw.size()));
}

// The n-th name an entry asks for: its preferred one, then (when that was not its hashed
// form) try 0, then the wider forms.
std::string nthAlias(const Shape& s, std::string_view raw, int n) {
  if (n == 0) return preferredAlias(s, raw);
  const bool hashedFirst = !s.fits && !s.shortBase;
  return hashedAlias(s, raw, hashedFirst ? n : n - 1);
}

constexpr int kAskLimit = kHashTries + 1;

struct Assignment {
  std::vector<PackedAlias> alias;  // empty for an entry left without one
  std::vector<bool> firstChoice;
  std::unordered_set<std::string> contested;
};

// One entry asking for one name.
struct Ask {
  PackedAlias name;
  uint32_t who = 0;
  bool operator<(const Ask& o) const { return name < o.name; }
};

// The whole rule over one directory. Every entry asks for its names in turn; a name two
// entries ask for goes to neither, now or later, and both ask for their next ones: so a
// name that one entry showed never comes to mean another while they meet, and an entry's
// name changes only when one that asks for the same name comes or goes. Which names are
// given up does not depend on the order the meetings are found in, so they are found in
// rounds over the asks sorted by name: a run of two or more is a meeting.
Assignment assign(const std::vector<std::string_view>& raws) {
  Assignment out;
  const size_t n = raws.size();
  out.alias.resize(n);
  out.firstChoice.assign(n, true);
  std::vector<int> asked(n, 0);
  // Shapes only for the entries that ask again: most never do.
  std::vector<Shape> shapes;
  std::vector<uint32_t> shapeAt(n, UINT32_MAX);
  std::vector<Ask> asks(n);  // one per entry still asking, sorted by name
  for (uint32_t i = 0; i < n; ++i) asks[i] = {preferredAliasOf(raws[i]), i};
  std::sort(asks.begin(), asks.end());
  std::vector<Ask> next;  // asks of the entries that gave a name up this round
  for (;;) {
    next.clear();
    size_t kept = 0;
    for (size_t b = 0, e = 0; b < asks.size(); b = e) {
      for (e = b + 1; e < asks.size() && asks[e].name == asks[b].name;) ++e;
      if (e - b == 1) {
        asks[kept++] = asks[b];
        continue;
      }
      out.contested.insert(asks[b].name.str());
      next.insert(next.end(), asks.begin() + static_cast<long>(b), asks.begin() + static_cast<long>(e));
    }
    if (next.empty()) break;
    asks.resize(kept);
    size_t asking = 0;
    for (const Ask& gaveUp : next) {
      const uint32_t i = gaveUp.who;
      if (shapeAt[i] == UINT32_MAX) {
        shapeAt[i] = static_cast<uint32_t>(shapes.size());
        shapes.push_back(shapeOf(raws[i]));
      }
      const Shape& shape = shapes[shapeAt[i]];
      out.firstChoice[i] = false;
      // The next name nobody gave up; past the last try the entry has none.
      std::string name;
      while (++asked[i] < kAskLimit && out.contested.count(name = nthAlias(shape, raws[i], asked[i]))) {
      }
      if (asked[i] < kAskLimit) next[asking++] = {PackedAlias(name), i};
    }
    next.resize(asking);
    std::sort(next.begin(), next.end());
    const size_t middle = asks.size();
    asks.insert(asks.end(), next.begin(), next.end());
    std::inplace_merge(asks.begin(), asks.begin() + static_cast<long>(middle), asks.end());
  }
  for (const Ask& a : asks) out.alias[a.who] = a.name;
  return out;
}

// Fills the indexes of entry `i`, which has `alias`.
void indexEntry(DirNames& t, const PackedAlias& alias, uint32_t i) {
  ++t.count;
  if (alias.empty()) t.unaliased.push_back(i);
  else t.byAlias.insert(alias, i);
}

// Where the entry of a host name is: its plain name, else each try of its hash in turn
// until one nobody has or asked for (the entry cannot be past it), else among those
// without one.
std::optional<uint32_t> slotOf(const DirNames& t, std::string_view raw) {
  if (raw.empty() || raw[0] == '.') return std::nullopt;
  const Shape s = shapeOf(raw);
  for (int n = 0; n < kAskLimit; ++n) {
    const std::string alias = nthAlias(s, raw, n);
    const std::optional<uint32_t> i = t.byAlias.find(alias);
    if (i && t.entries[*i].raw == raw) return i;
    if (!i && !t.contested.count(alias)) break;
  }
  for (uint32_t i : t.unaliased)
    if (t.entries[i].raw == raw) return i;
  return std::nullopt;
}

// The whole table worked out again from its host names (after a change where aliases
// meet), without reading the directory.
// `t.entries` holds host names only, without holes: gives each its alias and indexes it.
void assignAll(DirNames& t) {
  std::vector<std::string_view> raws;
  raws.reserve(t.entries.size());
  for (const DirEntry& e : t.entries) raws.push_back(e.raw);
  Assignment a = assign(raws);
  t.byAlias.clear();
  t.holes.clear();
  t.unaliased.clear();
  t.count = 0;
  t.byAlias.reserve(t.entries.size());
  uint32_t i = 0;
  for (DirEntry& e : t.entries) {
    e.alias = a.alias[i].str();
    e.firstChoice = a.firstChoice[i];
    indexEntry(t, a.alias[i], i);
    ++i;
  }
  t.contested = std::move(a.contested);
}

void rebuild(DirNames& t, std::vector<DirEntry> found) {
  t.byAlias.clear();
  t.entries.clear();
  for (DirEntry& e : found) t.entries.push_back(std::move(e));
  assignAll(t);
}

std::vector<DirEntry> allEntries(DirNames& t) {
  std::vector<DirEntry> all;
  all.reserve(t.size());
  for (DirEntry& e : t.entries)
    if (!e.raw.empty()) all.push_back(std::move(e));
  return all;
}

void addName(DirNames& t, std::string_view raw, bool directory) {
  if (raw.empty() || raw[0] == '.' || slotOf(t, raw)) return;
  const Shape s = shapeOf(raw);
  std::string cand = preferredAlias(s, raw);
  // Nobody has or asked for the alias: the newcomer takes it and moves nobody.
  if (!t.byAlias.find(cand) && !t.contested.count(cand)) {
    uint32_t i = 0;
    if (!t.holes.empty()) {
      i = t.holes.back();
      t.holes.pop_back();
      t.entries[i] = DirEntry{std::move(cand), std::string(raw), directory};
    } else {
      i = static_cast<uint32_t>(t.entries.size());
      t.entries.push_back(DirEntry{std::move(cand), std::string(raw), directory});
    }
    indexEntry(t, PackedAlias(t.entries[i].alias), i);
    return;
  }
  std::vector<DirEntry> all = allEntries(t);
  all.push_back(DirEntry{"", std::string(raw), directory});
  rebuild(t, std::move(all));
}

// False when the others are left with aliases the rule would now move: only entries that
// asked for an alias with the removed one could move, and only onto an alias nobody
// shows, so until the table is read again a name shown still means the same entry, or
// none. A delete in a folder where many long names meet then costs no more than another,
// and an operation going through names it listed (DEL of a pattern, the shell's tagged
// files) finds each of them still: a case twin left alone takes its own name back only
// when the folder is read again.
bool removeName(DirNames& t, std::string_view raw) {
  const std::optional<uint32_t> slot = slotOf(t, raw);
  if (!slot) return true;
  const uint32_t i = *slot;
  DirEntry& e = t.entries[i];
  const bool meets = !e.firstChoice || t.contested.count(e.alias) || !t.unaliased.empty();
  if (e.alias.empty()) t.unaliased.erase(std::find(t.unaliased.begin(), t.unaliased.end(), i));
  else t.byAlias.erase(e.alias);
  --t.count;
  e = DirEntry{};
  t.holes.push_back(i);
  return !meets;
}

// How far a table can be trusted while its directory's mtime stays.
enum class Trust {
  Settled,    // read when the mtime was older than the host's time step
  Unsettled,  // read within the time step: a change in the same step would not show
  Own,        // changed by DOS itself moments ago: good until the time step is over
};

struct CachedTable {
  struct timespec mtime{};
  dev_t dev = 0;
  ino_t ino = 0;
  Trust trust = Trust::Unsettled;
  std::shared_ptr<DirNames> names;
};

// Host file times move in steps: a clock tick on the usual file systems, seconds on FAT
// media and network shares. A folder changed again within the step of its listing keeps
// its mtime, so a table read that soon after the last change is read again on each use.
// One that DOS kept in step with its own changes is used until the step is over, and
// then read once more for a change from elsewhere in the same step.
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

bool sameTime(const struct timespec& a, const struct timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Never destroyed: freeing a large folder's table would only slow down each program's end.
std::map<std::string, CachedTable>& cache() {
  static auto* c = new std::map<std::string, CachedTable>;
  return *c;
}

// Enough for a deep walk; past it the cache starts over rather than grow without end.
constexpr size_t kMaxCachedDirs = 256;

// After DOS's own change: the table follows it, or goes when the directory is another.
// `change` says whether the table is now what reading the directory would give.
template <typename Change>
void follow(const std::string& hostDir, Change change) {
  auto& c = cache();
  auto it = c.find(hostDir);
  if (it == c.end()) return;
  struct stat st{};
  if (::stat(hostDir.c_str(), &st) != 0 || st.st_dev != it->second.dev || st.st_ino != it->second.ino) {
    c.erase(it);
    return;
  }
  const bool exact = change(*it->second.names);
  if (!exact || !sameTime(it->second.mtime, st.st_mtim)) {
    it->second.mtime = st.st_mtim;
    it->second.trust = Trust::Own;
  }
}

}  // namespace

namespace {
// A table, since every byte of every name a search compares goes through it.
constexpr std::array<uint8_t, 256> kUpper437 = [] {
  std::array<uint8_t, 256> upper{};
  for (int c = 0; c < 256; ++c) upper[c] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  for (const auto& p : kCasePairs437) upper[p.lower] = p.upper;
  return upper;
}();
}  // namespace

uint8_t upper437(uint8_t c) { return kUpper437[c]; }

uint8_t upperCase(uint8_t c) { return upper437(c); }

uint8_t lower437(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A' + 'a');
  for (const auto& p : kCasePairs437)
    if (p.upper == c) return p.lower;
  return c;
}

std::vector<std::string> makeAliases(const std::vector<std::string>& rawNames) {
  std::vector<std::string_view> raws(rawNames.begin(), rawNames.end());
  std::vector<std::string> aliases;
  aliases.reserve(raws.size());
  for (const PackedAlias& a : assign(raws).alias) aliases.push_back(a.str());
  return aliases;
}

const DirEntry* DirTable::find(std::string_view name) const {
  auto it = std::lower_bound(entries.begin(), entries.end(), name,
                             [](const DirEntry& e, std::string_view n) { return e.alias < n; });
  if (it == entries.end() || it->alias != name) return nullptr;
  return &*it;
}

const DirEntry* DirNames::find(std::string_view alias) const {
  const std::optional<uint32_t> i = byAlias.find(alias);
  return i ? &entries[*i] : nullptr;
}

const DirEntry* DirNames::findRaw(std::string_view raw) const {
  const std::optional<uint32_t> i = slotOf(*this, raw);
  return i ? &entries[*i] : nullptr;
}

const DirEntry* DirNames::lookup(std::string_view canonical) const {
  if (const DirEntry* e = find(canonical)) return e;
  // A name DOS created with such characters is shown under a hashed alias; it is still
  // found by the name it was created as.
  if (std::none_of(canonical.begin(), canonical.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; }))
    return nullptr;
  return findRaw(hostNameFor(canonical));
}

std::shared_ptr<const DirNames> dirNames(const std::string& hostDir, int& err) {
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
  if (it != c.end() && it->second.dev == st.st_dev && it->second.ino == st.st_ino && sameTime(it->second.mtime, st.st_mtim)) {
    const Trust trust = it->second.trust;
    if (trust == Trust::Settled || (trust == Trust::Own && !settled(hostDir, st.st_mtim))) return it->second.names;
  }

  DIR* d = ::opendir(hostDir.c_str());
  if (!d) {
    err = errno;
    return nullptr;
  }
  auto names = std::make_shared<DirNames>();
  while (dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.') continue;  // ".", ".." and the host's hidden names
    // A link or an unknown type may still lead to a directory.
    names->entries.push_back(DirEntry{std::string(), e->d_name, e->d_type == DT_DIR || e->d_type == DT_LNK || e->d_type == DT_UNKNOWN});
  }
  ::closedir(d);
  assignAll(*names);
  if (c.size() >= kMaxCachedDirs) c.clear();
  // Kept even when unsettled: DOS's own next change can build on it.
  c[hostDir] = CachedTable{st.st_mtim, st.st_dev, st.st_ino, settled(hostDir, st.st_mtim) ? Trust::Settled : Trust::Unsettled, names};
  return names;
}

void noteAdded(const std::string& hostDir, std::string_view raw, bool directory) {
  follow(hostDir, [&](DirNames& t) {
    addName(t, raw, directory);
    return true;
  });
}

void noteRemoved(const std::string& hostDir, std::string_view raw) {
  follow(hostDir, [&](DirNames& t) { return removeName(t, raw); });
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
