// Tests of the file copy with date and time.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "platform/dos/dos.h"
#include "platform/dos/short_names.h"
#include "platform/dos/test_folder.h"

namespace dos {
namespace {

// Builds patterned bytes, runs copyFile (and rename, for a move) under DOS names in a TestFolder,
// and checks the outcome on the host side: content, date and time, holes, mode bits and host
// names. The pattern adds i / 65535 so that neighbouring pieces differ: byte 0 is 0 but byte 65535
// is 126, and a piece written twice or out of order shows. The refusal tests also check that old
// files keep their content. The last two tests list folders as the host names them, to tell which
// host file a DOS name landed on.
std::string pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 65535) & 0xFF);
  return s;
}

TEST(CopyFile, ContentsDateAndTime) {
  TestFolder t;
  struct Case {
    size_t size;
  };
  // Sizes around the 65535-byte piece.
  const Case cases[] = {{0}, {1}, {65535}, {65536}, {200001}};
  // 0 ends at the first read, 65535 is one full piece, 65536 leaves a second piece of 1 byte, and
  // 200001 is three full pieces and 3396 bytes. The folder is shared, so from the second size on
  // the copy replaces an older DST.BIN.
  for (const auto& c : cases) {
    std::string data = pattern(c.size);
    t.file("src.bin", data);
    Handle h = -1;
    ASSERT_EQ(open("SRC.BIN", Access::Read, h), Error::None);
    // DOS packs seconds in steps of two, so an even 30 comes back unchanged; an odd second would
    // not.
    ASSERT_EQ(setFileTime(h, packDate(1994, 7, 4), packTime(8, 15, 30)), Error::None);
    close(h);
    ASSERT_EQ(copyFile("SRC.BIN", "C:\\OUT\\DST.BIN"), Error::PathNotFound);
    ASSERT_EQ(copyFile("SRC.BIN", "DST.BIN"), Error::None) << c.size;
    EXPECT_EQ(t.read("dst.bin"), data) << c.size;
    ASSERT_EQ(open("DST.BIN", Access::Read, h), Error::None);
    uint16_t d = 0, tm = 0;
    getFileTime(h, d, tm);
    close(h);
    EXPECT_EQ(d, packDate(1994, 7, 4));
    EXPECT_EQ(tm, packTime(8, 15, 30));
  }
}

TEST(CopyFile, FilesPast4GBCopyWholeAndStaySparse) {
  TestFolder t;
  // 5 GB needs offsets wider than 32 bits. The middle mark starts 6 bytes below 4294967296 and
  // runs 14 past it, and "last" ends exactly at the end of the file, so only the other two cases
  // end in a hole.
  const uint64_t size = 5ull << 30;
  const std::vector<std::pair<uint64_t, std::string>> marks = {
      {0, "first"}, {4'294'967'290, "across the 4 GB line"}, {size - 4, "last"}};
  struct Case {
    const char* what;
    std::vector<std::pair<uint64_t, std::string>> marks;
  };
  const Case cases[] = {
      {"data at both ends", marks},
      {"a hole at the end", {marks[0], marks[1]}},
      {"nothing but a hole", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(t.sparse("src.img", size, c.marks));
    // When the source ends in a hole, no data is left to stretch the target, so its length comes
    // from copyFile's final write of 0 bytes; the size check below covers that.
    ASSERT_EQ(copyFile("SRC.IMG", "DST.IMG"), Error::None);
    EXPECT_EQ(std::filesystem::file_size(t.path("dst.img")), size);
    for (const auto& [at, text] : c.marks) EXPECT_EQ(t.readAt("dst.img", at, text.size()), text) << at;
    // These four bytes lie past the middle mark, which ends at 4294967310, so they belong to a
    // hole in all three cases.
    EXPECT_EQ(t.readAt("dst.img", 4'294'967'296 + 100, 4), std::string(4, '\0'));
    struct stat st{};
    ASSERT_EQ(::stat(t.path("dst.img").c_str(), &st), 0);
    // st_blocks counts units of 512 bytes. A copy writes whole pieces from where data starts,
    // zeros included, so a mark may cost about 64 KB; 1 MB leaves room for three and is still far
    // below 5 GB.
    EXPECT_LT(uint64_t(st.st_blocks) * 512, 1u << 20);  // the holes took no room
  }
}

TEST(CopyFile, Failures) {
  TestFolder t;
  t.file("src.txt", "keep me");
  t.file("ro.txt", "old");
  t.dir("dir");
  ::chmod(t.path("ro.txt").c_str(), 0444);
  struct Case {
    const char* from;
    const char* to;
    Error err;
  };
  const Case cases[] = {
      {"NONE.TXT", "X.TXT", Error::FileNotFound},
      {"SRC.TXT", "RO.TXT", Error::AccessDenied},
      {"SRC.TXT", "DIR", Error::AccessDenied},
      {"SRC.TXT", "SRC.TXT", Error::AccessDenied},  // onto itself would empty it
      {"SRC.TXT", "C:\\SRC.TXT", Error::AccessDenied},
  };
  // The last case spells the source another way, so it is refused by comparing device and inode
  // rather than the two strings. The cases share one folder, and the checks after the loop would
  // show damage done by any of them.
  for (const auto& c : cases) EXPECT_EQ(copyFile(c.from, c.to), c.err) << c.from << " -> " << c.to;
  EXPECT_EQ(t.read("src.txt"), "keep me");
  EXPECT_EQ(t.read("ro.txt"), "old");
  EXPECT_FALSE(t.exists("x.txt"));
}

TEST(CopyFile, ShortWriteFailsAndLeavesNoPartialCopy) {
  TestFolder t;
  std::string data = pattern(100000);
  // Written before the limit goes down, since its 100000 bytes are themselves over 70000.
  t.file("src.bin", data);
  // By default SIGXFSZ ends the process when a write passes the size limit; ignored, it lets the
  // write come back short or fail.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old{}, lim{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  lim = old;
  // The first piece of 65535 bytes fits; of the remaining 34465 only 4465 do, and that short count
  // is what copyFile turns into DiskFull. Only the soft limit is lowered, so it can be raised
  // again without privileges.
  lim.rlim_cur = 70000;
  ::setrlimit(RLIMIT_FSIZE, &lim);
  Error e = copyFile("SRC.BIN", "DST.BIN");
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(e, Error::DiskFull);
  // The pieces go into a file beside the target that takes its name only once whole, so DST.BIN is
  // not there even for a moment.
  EXPECT_FALSE(t.exists("dst.bin"));
  EXPECT_EQ(t.read("src.bin"), data);
}

TEST(CopyFile, ProgramsStayRunnable) {
  TestFolder t;
  t.file("tool.kz_", "#!/bin/sh\n");
  ::chmod(t.path("tool.kz_").c_str(), 0755);
  ASSERT_EQ(copyFile("TOOL.KZ_", "TOOL.EXE"), Error::None);
  struct stat st{};
  ASSERT_EQ(::stat(t.path("tool.exe").c_str(), &st), 0);
  // 0755 has all three execute bits, for owner, group and others, and the copy must have all three
  // too.
  EXPECT_EQ(st.st_mode & 0111, 0111u);
  t.file("data.txt");
  ::chmod(t.path("data.txt").c_str(), 0644);
  ASSERT_EQ(copyFile("DATA.TXT", "COPY.TXT"), Error::None);
  ASSERT_EQ(::stat(t.path("copy.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0111, 0u);
}

TEST(CopyFile, ToTheNulDeviceTouchesNoHostDevice) {
  TestFolder t;
  t.file("src.exe", "x");
  ::chmod(t.path("src.exe").c_str(), 0755);
  struct stat before{}, after{};
  ::stat("/dev/null", &before);
  // A device is opened itself, with no file beside it to put in place, yet the steps that set the
  // time and the execute bits still run on its handle. The source is runnable so that there are
  // bits to carry over.
  EXPECT_EQ(copyFile("SRC.EXE", "NUL"), Error::None);
  ::stat("/dev/null", &after);
  EXPECT_EQ(before.st_mode, after.st_mode);
  EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

TEST(CopyFile, NeedsItsBuffer) {
  TestFolder t;
  t.file("src.txt", "x");
  ::setenv("DOS_MEMORY_KB", "32", 1);
  resetForTests();
  // The buffer is 4096 paragraphs of 16 bytes, 64 KB, twice what the limit allows. It is allocated
  // before either file is opened, so the failure leaves no target behind.
  EXPECT_EQ(copyFile("SRC.TXT", "DST.TXT"), Error::InsufficientMemory);
  ::unsetenv("DOS_MEMORY_KB");
  EXPECT_FALSE(t.exists("dst.txt"));
}

}  // namespace
}  // namespace dos

namespace dos {
namespace {

// The DOS name a host entry of a folder shows as.
std::string shownAs(const std::string& dosDir, const std::string& host) {
  FindData fd;
  for (Error e = findFirst(dosDir + "\\*.*", kDirectory, fd); e == Error::None; e = findNext(fd)) {
    // A search gives DOS names only, so each is mapped back to its host path. The slash makes the
    // whole last component match: "a.txt" is not taken for "ba.txt". An entry that is not shown
    // gives an empty string.
    std::string h;
    if (hostPath(dosDir + "\\" + fd.name, h) == Error::None && h.ends_with("/" + host)) return fd.name;
  }
  return {};
}

std::vector<std::string> hostNames(const TestFolder& t, const std::string& rel) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(t.path(rel))) names.push_back(e.path().filename().string());
  // The order of a directory iterator is unspecified; sorted by bytes, "README.TXT" comes before
  // "Readme.txt".
  std::sort(names.begin(), names.end());
  return names;
}

// A copy or move whose destination name came from the source keeps the source's host
// name; the entry the DOS name stood for in the destination is the one replaced.
TEST(CopyFile, ANameFromTheSourceKeepsItsHostName) {
  const std::string kLong = "Résumé café.txt";
  // An empty host name in `before`, `after` or `newIn` stands for the name DOS creates for the
  // alias, which is known only once the alias has been read from a listing.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> before;  // in dest: host name, content
    bool move;
    TargetName name;
    std::vector<std::string> after;  // host names in dest
    std::string newIn;               // the host name that holds the new content
  };
  const std::string shortHost = "r_su~";  // the start of the name DOS creates for the alias
  const Case cases[] = {
      {"into an empty folder", {}, false, TargetName::FromSource, {kLong}, kLong},
      {"a typed name", {}, false, TargetName::AsGiven, {""}, ""},
      {"over the same host name", {{kLong, "old"}}, false, TargetName::FromSource, {kLong}, kLong},
      {"over the 8.3 copy an older copy made", {{"", "old"}}, false, TargetName::FromSource, {kLong}, kLong},
      {"moved", {}, true, TargetName::FromSource, {kLong}, kLong},
  };
  for (const Case& c : cases) {
    TestFolder t;
    t.file(kLong, "new");
    t.dir("dest");
    const std::string alias = shownAs("C:", kLong);
    ASSERT_FALSE(alias.empty());
    const std::string made = hostNameFor(alias);  // what DOS creates for the alias
    for (const auto& [host, content] : c.before) t.file("dest/" + (host.empty() ? made : host), content);
    const std::string to = "C:\\DEST\\" + alias;
    EXPECT_EQ(c.move ? rename("C:\\" + alias, to, c.name) : copyFile("C:\\" + alias, to, c.name), Error::None) << c.what;
    std::vector<std::string> want;
    for (const std::string& h : c.after) want.push_back(h.empty() ? made : h);
    // The whole folder is compared, so an old 8.3 copy left standing next to the new long name
    // would fail as a second entry.
    EXPECT_EQ(hostNames(t, "dest"), want) << c.what;
    EXPECT_EQ(t.read("dest/" + (c.newIn.empty() ? made : c.newIn)), "new") << c.what;
    EXPECT_EQ(shownAs("C:\\DEST", want[0]), alias) << c.what;
    EXPECT_EQ(t.exists(kLong), !c.move) << c.what;
  }
}

// Where the destination's twins gave the source's DOS name up, a copy under it would not
// be found by it: it is refused, and neither twin is touched.
TEST(CopyFile, NoCopyLandsOnANameTwinsGaveUp) {
  TestFolder t;
  t.file("Readme.txt", "new");
  t.dir("dest");
  t.file("dest/Readme.txt", "twin");
  // Both names are README.TXT in upper case, so this needs a host folder that tells case apart.
  t.file("dest/README.TXT", "plain");
  ASSERT_EQ(shownAs("C:", "Readme.txt"), "README.TXT");
  for (TargetName name : {TargetName::FromSource, TargetName::AsGiven})
    EXPECT_EQ(copyFile("C:\\README.TXT", "C:\\DEST\\README.TXT", name), Error::AccessDenied);
  // Exactly the two twins remain, so the refused copies left no file of their own beside them
  // either.
  EXPECT_EQ(hostNames(t, "dest"), (std::vector<std::string>{"README.TXT", "Readme.txt"}));
  EXPECT_EQ(t.read("dest/Readme.txt"), "twin");
  EXPECT_EQ(t.read("dest/README.TXT"), "plain");
}

}  // namespace
}  // namespace dos
