// Tests of DOS wildcard matching and find first / next.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>

#include "platform/dos/dos.h"
#include "platform/dos/test_folder.h"

namespace dos {
namespace {

// Checks wildcard matching on plain strings first, then runs searches over folders that each test
// builds for itself and compares the names, attributes, sizes and times reported. A search lives
// in a FindData: a find-first call fills it with the first hit, and findNext moves the same object
// on until it returns something other than Error::None. Attributes are planted before the search,
// in the user.DOSATTRIB extended attribute or through the host file mode. Expected lists are
// compared in order, so the sorting of a listing is tested along with its contents.
TEST(Find, WildcardTable) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // Name and extension are matched as separate parts. "?" may stand for nothing only at the end of
  // a part, so in "?B.TXT" it uses up the B of "B.TXT" and the pattern's own B has nothing left to
  // match.
  const Case cases[] = {
      {"*.*", "README.TXT", true},
      {"*.*", "NOEXT", true},
      {"*", "NOEXT", true},
      {"*", "README.TXT", false},  // no dot: an empty extension
      {"*.", "NOEXT", true},
      {"*.", "README.TXT", false},
      {"*.TXT", "README.TXT", true},
      {"*.txt", "README.TXT", true},
      {"*.TXT", "README.TX", false},
      {"R*.T*", "README.TXT", true},
      {"R*ME.TXT", "RXYZ.TXT", true},  // after "*" the rest of the part is ignored
      {"AB?.TXT", "AB.TXT", true},     // "?" also matches nothing at the end of a part
      {"AB?.TXT", "ABC.TXT", true},
      {"AB?.TXT", "ABCD.TXT", false},
      {"?B.TXT", "B.TXT", false},
      {"????????.???", "KZ_MAIN.EXE", true},
      {"KZ_MAIN.EXE", "KZ_MAIN.EXE", true},
      {"KZ_MAIN.EXE", "KZ_MAIN.EX", false},
      {"*.?", "A.B", true},
      {"*.?", "A.BC", false},
      {"*.*", "..", true},
      {"*", ".", true},
      {"*.TXT", "..", false},
  };
  for (const auto& c : cases) EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

// Gathers the names of a whole search. Only the result of findFirst goes to `first`, so a caller
// can tell an empty match from a bad path or drive; whatever ends the loop later is not passed on.
std::vector<std::string> findAll(std::string_view pattern, uint8_t mask, Error* first = nullptr) {
  std::vector<std::string> out;
  FindData fd;
  Error e = findFirst(pattern, mask, fd);
  if (first) *first = e;
  while (e == Error::None) {
    out.push_back(fd.name);
    e = findNext(fd);
  }
  return out;
}

TEST(Find, AttributeFilterAndOrder) {
  TestFolder t;
  t.file("sub/zeta.txt");
  t.file("sub/Alpha.txt");
  t.file("sub/hidden.txt");
  t.file("sub/system.sys");
  t.file("sub/Long name.txt");
  t.dir("sub/inner");
  t.file("sub/.secret");
  ::setxattr(t.path("sub/hidden.txt").c_str(), "user.DOSATTRIB", "0x22", 4, 0);
  ::setxattr(t.path("sub/system.sys").c_str(), "user.DOSATTRIB", "0x24", 4, 0);
  using V = std::vector<std::string>;
  // With no bits in the mask, hidden, system and directory entries stay out. The host's ".secret"
  // shows in none of the lists here, not even with all three bits set.
  EXPECT_EQ(findAll("C:\\SUB\\*.*", 0), (V{"ALPHA.TXT", "LON~GS8P.TXT", "ZETA.TXT"}));
  // Read-only and archive bits in the mask change nothing: the list equals the one for mask 0.
  EXPECT_EQ(findAll("C:\\SUB\\*.*", kReadOnly | kArchive), (V{"ALPHA.TXT", "LON~GS8P.TXT", "ZETA.TXT"}));
  // A mask bit adds entries to the ordinary files and does not select by itself, so HIDDEN.TXT
  // joins the same three names.
  EXPECT_EQ(findAll("C:\\SUB\\*.*", kHidden), (V{"ALPHA.TXT", "HIDDEN.TXT", "LON~GS8P.TXT", "ZETA.TXT"}));
  EXPECT_EQ(findAll("C:\\SUB\\*.*", kDirectory), (V{".", "..", "ALPHA.TXT", "INNER", "LON~GS8P.TXT", "ZETA.TXT"}));
  EXPECT_EQ(findAll("C:\\SUB\\*.*", kHidden | kSystem | kDirectory),
            (V{".", "..", "ALPHA.TXT", "HIDDEN.TXT", "INNER", "LON~GS8P.TXT", "SYSTEM.SYS", "ZETA.TXT"}));
  // "*" asks for an empty extension, which drops the files and leaves the dot entries and INNER.
  EXPECT_EQ(findAll("C:\\SUB\\*", kDirectory), (V{".", "..", "INNER"}));
  EXPECT_EQ(findAll("C:\\*.*", kDirectory), (V{"SUB"}));  // no dot entries at the root
  Error e = Error::None;
  EXPECT_TRUE(findAll("C:\\SUB\\*.DOC", kDirectory, &e).empty());
  EXPECT_EQ(e, Error::NoMoreFiles);
  findAll("C:\\NONE\\*.*", 0, &e);
  EXPECT_EQ(e, Error::PathNotFound);
  findAll("Q:\\*.*", 0, &e);
  EXPECT_EQ(e, Error::InvalidDrive);
  EXPECT_TRUE(findAll("C:\\SUB\\*.*", kVolume, &e).empty());
}

TEST(Find, DirectoriesOnlyFollowsLinksAndTheAttributeFilter) {
  TestFolder t;
  t.file("sub/file.txt");
  t.dir("sub/inner");
  t.dir("sub/secret");
  t.dir("target");
  ::setxattr(t.path("sub/secret").c_str(), "user.DOSATTRIB", "0x12", 4, 0);
  // One link leads to a directory and one to a file; the type of the target decides, so LINKED is
  // listed and "tofile" is not.
  ASSERT_EQ(::symlink(t.path("target").c_str(), t.path("sub/linked").c_str()), 0);
  ASSERT_EQ(::symlink(t.path("sub/file.txt").c_str(), t.path("sub/tofile").c_str()), 0);
  // The directories-only rule has to hold through findNext as well, which receives nothing but the
  // FindData.
  auto all = [](uint8_t mask) {
    std::vector<std::string> names;
    FindData fd;
    for (Error e = findFirstDirectories("C:\\SUB\\*.*", mask, fd); e == Error::None; e = findNext(fd))
      names.push_back(fd.name);
    return names;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(all(kDirectory), (V{".", "..", "INNER", "LINKED"}));
  // The stored 0x12 is directory (0x10) plus hidden (0x02), so SECRET needs kHidden in the mask
  // although it is a directory.
  EXPECT_EQ(all(kDirectory | kHidden), (V{".", "..", "INNER", "LINKED", "SECRET"}));
}

TEST(Find, ReturnsSizeDateAndAttribute) {
  TestFolder t;
  t.file("data.bin", std::string(1234, 'x'));
  t.dir("dir");
  struct tm tm{};
  // struct tm counts years from 1900 and months from 0, so 99 and 11 mean December 1999.
  tm.tm_year = 1999 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 31;
  tm.tm_hour = 23;
  tm.tm_min = 59;
  // An even second, because DOS packs seconds in units of two: 58 is kept as 29 and loses nothing.
  tm.tm_sec = 58;
  // Lets mktime work out whether daylight saving applies to this local time.
  tm.tm_isdst = -1;
  // The first element is the access time, left as it is; the second is the modification time,
  // which the search reports.
  struct timespec times[2] = {{0, UTIME_OMIT}, {::mktime(&tm), 0}};
  ::utimensat(AT_FDCWD, t.path("data.bin").c_str(), times, 0);
  FindData fd;
  ASSERT_EQ(findFirst("DATA.BIN", 0, fd), Error::None);
  EXPECT_EQ(fd.name, "DATA.BIN");
  EXPECT_EQ(fd.size, 1234u);
  EXPECT_EQ(fd.attr, kArchive);
  EXPECT_EQ(fd.date, packDate(1999, 12, 31));
  EXPECT_EQ(fd.time, packTime(23, 59, 58));
  ASSERT_EQ(findFirst("DIR", kDirectory, fd), Error::None);
  EXPECT_EQ(fd.attr, kDirectory);
  EXPECT_EQ(fd.size, 0u);
  EXPECT_EQ(findFirst("DIR", 0, fd), Error::NoMoreFiles);
  // No file of this name was made: the device name alone is enough for a hit.
  ASSERT_EQ(findFirst("NUL", 0, fd), Error::None);
  EXPECT_EQ(fd.attr, 0x40);
}

// Names, attributes as found, and attributes once completed, of one search.
struct LaterFound {
  std::string name;
  uint8_t found;
  uint8_t completed;
};

std::vector<LaterFound> findLeavingStoredBits(std::string_view pattern, uint8_t mask) {
  std::vector<LaterFound> out;
  FindData fd;
  // The attributes are completed inside the loop, while fd still describes the entry; without
  // `later` the found value is already final.
  for (Error e = findFirstLeavingStoredBits(pattern, mask, fd); e == Error::None; e = findNext(fd))
    out.push_back({fd.name, fd.attr, fd.later ? completeAttributes(*fd.later, fd.name, fd.attr) : fd.attr});
  return out;
}

TEST(Find, StoredBitsLeftUnreadCompleteToWhatASearchReads) {
  TestFolder t;
  t.file("sub/plain.txt");
  t.file("sub/hidden.txt");
  t.file("sub/both.sys");
  t.file("sub/readonly.txt");
  t.file("sub/Long name.txt");
  t.dir("sub/inner");
  t.dir("sub/secret");
  ::setxattr(t.path("sub/hidden.txt").c_str(), "user.DOSATTRIB", "0x22", 4, 0);
  ::setxattr(t.path("sub/both.sys").c_str(), "user.DOSATTRIB", "0x6", 3, 0);
  ::setxattr(t.path("sub/Long name.txt").c_str(), "user.DOSATTRIB", "0x2", 3, 0);
  ::setxattr(t.path("sub/secret").c_str(), "user.DOSATTRIB", "0x13", 4, 0);  // read-only too
  ::chmod(t.path("sub/readonly.txt").c_str(), 0444);

  // With these three bits set no entry is filtered out by its stored attributes, which is what
  // allows reading them to be put off.
  const uint8_t all = kHidden | kSystem | kDirectory;
  std::vector<std::pair<std::string, uint8_t>> expected;
  FindData fd;
  for (Error e = findFirst("C:\\SUB\\*.*", all, fd); e == Error::None; e = findNext(fd)) expected.emplace_back(fd.name, fd.attr);

  auto later = findLeavingStoredBits("C:\\SUB\\*.*", all);
  // The loop indexes both lists with one counter, so it must not run on unequal lengths.
  ASSERT_EQ(later.size(), expected.size());
  for (size_t i = 0; i < later.size(); ++i) {
    SCOPED_TRACE(later[i].name);
    EXPECT_EQ(later[i].name, expected[i].first);
    EXPECT_EQ(later[i].completed, expected[i].second);
    // Until completed only what the listing itself tells is there.
    EXPECT_EQ(later[i].found & ~(kDirectory | kReadOnly), kStoredBitsUnread);
    EXPECT_EQ(later[i].found & kDirectory, expected[i].second & kDirectory);
  }
  auto readOnly = std::find_if(later.begin(), later.end(), [](const LaterFound& f) { return f.name == "READONLY.TXT"; });
  ASSERT_NE(readOnly, later.end());
  // The read-only bit comes from mode 0444 and not from a stored attribute, so it is known before
  // completion.
  EXPECT_EQ(readOnly->found, kStoredBitsUnread | kReadOnly);

  // Where the bits decide what is found they are read at once.
  auto filtered = findLeavingStoredBits("C:\\SUB\\*.*", kDirectory);
  for (const auto& f : filtered) EXPECT_FALSE(f.found & kStoredBitsUnread) << f.name;
  // The full listing has 9 entries, dot entries included; without the 4 hidden ones 5 remain.
  EXPECT_EQ(filtered.size(), expected.size() - 4);  // hidden.txt, both.sys, LON~GS8P.TXT, secret
}

TEST(Find, ALargeFolderListsWhatEachEntrySearchedAloneShows) {
  // Enough entries for the statuses to be read ahead, each file of its own size.
  TestFolder t;
  // File i holds i bytes, so a status attached to the wrong entry shows up as a wrong size.
  for (int i = 0; i < 300; ++i) t.file("big/f" + std::to_string(i) + ".dat", std::string(size_t(i), 'x'));
  t.dir("big/inner");
  ::chmod(t.path("big/f7.dat").c_str(), 0444);
  ::setxattr(t.path("big/f9.dat").c_str(), "user.DOSATTRIB", "0x2", 3, 0);
  // The target does not exist, yet the link must still be listed and counted.
  ASSERT_EQ(::symlink(t.path("big/nowhere").c_str(), t.path("big/dangling").c_str()), 0);

  const uint8_t all = kHidden | kSystem | kDirectory;
  size_t listed = 0;
  FindData fd;
  for (Error e = findFirst("C:\\BIG\\*.*", all, fd); e == Error::None; e = findNext(fd), ++listed) {
    SCOPED_TRACE(fd.name);
    if (fd.name == "." || fd.name == "..") continue;
    // A second FindData keeps the single lookup from disturbing the listing in progress.
    FindData alone;
    ASSERT_EQ(findFirst("C:\\BIG\\" + fd.name, all, alone), Error::None);
    EXPECT_EQ(fd.size, alone.size);
    EXPECT_EQ(fd.attr, alone.attr);
    EXPECT_EQ(fd.date, alone.date);
    EXPECT_EQ(fd.time, alone.time);
  }
  // Two dot entries, which `continue` skips but the loop header still counts, 300 files, then
  // INNER and the dangling link: 304.
  EXPECT_EQ(listed, 2u + 300u + 2u);
  ASSERT_EQ(findFirst("C:\\BIG\\F299.DAT", 0, fd), Error::None);
  EXPECT_EQ(fd.size, 299u);
}

TEST(Find, SizesPast32BitsAreWholeAndTheDtaFieldClamps) {
  TestFolder t;
  struct Case {
    uint64_t size;
    uint32_t dta;
  };
  // Past 32 bits plain truncation would show: 5ull << 30 is 5,368,709,120 and would come out as
  // 1,073,741,824.
  const Case cases[] = {
      {0, 0},
      {99'999'999, 99'999'999},
      {100'000'000, 100'000'000},
      {123'456'789, 123'456'789},
      {4'294'967'295, 0xFFFFFFFFu},
      {4'294'967'296, 0xFFFFFFFFu},  // one past: clamped, not wrapped to 0
      {5ull << 30, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(t.sparse("big.dat", c.size));
    FindData fd;
    ASSERT_EQ(findFirst("BIG.DAT", 0, fd), Error::None);
    EXPECT_EQ(fd.size64, c.size);
    EXPECT_EQ(fd.size, c.dta) << c.size;
  }
  t.dir("sub");
  FindData fd;
  ASSERT_EQ(findFirst("SUB", kDirectory, fd), Error::None);
  EXPECT_EQ(fd.size64, 0u);
}

TEST(Find, EntriesRemovedDuringASearchAreSkipped) {
  TestFolder t;
  t.file("a.txt");
  t.file("b.txt");
  t.file("c.txt");
  FindData fd;
  ASSERT_EQ(findFirst("*.TXT", 0, fd), Error::None);
  EXPECT_EQ(fd.name, "A.TXT");
  // b.txt matched when the search began and vanishes before its turn; findNext must go on to C.TXT
  // and neither report it nor stop with an error.
  std::filesystem::remove(t.path("b.txt"));
  ASSERT_EQ(findNext(fd), Error::None);
  EXPECT_EQ(fd.name, "C.TXT");
  EXPECT_EQ(findNext(fd), Error::NoMoreFiles);
}

}  // namespace
}  // namespace dos
