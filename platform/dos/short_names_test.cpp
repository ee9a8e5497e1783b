// Tests of the 8.3 alias rule and of the per-directory alias table.
#include "platform/dos/short_names.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <map>

#include "platform/dos/test_folder.h"

namespace dos {
namespace {

std::map<std::string, std::string> aliasMap(const std::vector<std::string>& names) {
  auto aliases = makeAliases(names);
  std::map<std::string, std::string> m;
  for (size_t i = 0; i < names.size(); ++i) m[names[i]] = aliases[i];
  return m;
}

struct AliasCase {
  std::vector<std::string> names;  // one directory
  std::vector<std::pair<std::string, std::string>> expect;
};

TEST(ShortNames, AliasRuleTable) {
  const AliasCase cases[] = {
      {{"readme.txt", "README.TXT"}, {{"README.TXT", "README.TXT"}, {"readme.txt", "README~1.TXT"}}},
      {{"Long file name.html"}, {{"Long file name.html", "LONGFI~1.HTM"}}},
      {{"a.b.c.txt"}, {{"a.b.c.txt", "ABC~1.TXT"}}},
      {{"hot+cold"}, {{"hot+cold", "HOT_CO~1"}}},
      {{".bashrc"}, {{".bashrc", "BASHRC~1"}}},
      {{"prn.txt"}, {{"prn.txt", "PRN~1.TXT"}}},
      {{"caf\xE9.txt"}, {{"caf\xE9.txt", "CAF_~1.TXT"}}},
      // Valid 8.3 apart from case: plain name, no tail.
      {{"Notes.Txt", "kz_main.exe"}, {{"Notes.Txt", "NOTES.TXT"}, {"kz_main.exe", "KZ_MAIN.EXE"}}},
      // Non-ASCII with a CP437 byte keeps its plain name, upper-cased through the country table.
      {{"caf\xC3\xA9.txt"}, {{"caf\xC3\xA9.txt", "CAF\x90.TXT"}}},
      // A character CP437 lacks is lossy.
      {{"\xE6\x97\xA5\xE8\xAE\xB0.txt"}, {{"\xE6\x97\xA5\xE8\xAE\xB0.txt", "__~1.TXT"}}},
      {{"my file.txt"}, {{"my file.txt", "MYFILE~1.TXT"}}},
      {{"archive.tar.gz"}, {{"archive.tar.gz", "ARCHIV~1.GZ"}}},
      {{"trailing."}, {{"trailing.", "TRAILI~1"}}},
      // Neither spelling is exact: the smaller raw name wins the plain alias.
      {{"Readme.txt", "readme.TXT"}, {{"Readme.txt", "README.TXT"}, {"readme.TXT", "README~1.TXT"}}},
      // A host name that already looks like an alias keeps it; the tail skips it.
      {{"LONGFI~1.TXT", "longfilename.txt"}, {{"LONGFI~1.TXT", "LONGFI~1.TXT"}, {"longfilename.txt", "LONGFI~2.TXT"}}},
      // Different long bases cut to the same six characters share the numbering.
      {{"documentation.txt", "document-old.txt"}, {{"document-old.txt", "DOCUME~1.TXT"}, {"documentation.txt", "DOCUME~2.TXT"}}},
  };
  for (const auto& c : cases) {
    auto m = aliasMap(c.names);
    for (const auto& [name, alias] : c.expect) EXPECT_EQ(m[name], alias) << "host name " << name;
  }
}

TEST(ShortNames, TailsPastNineShortenTheBase) {
  std::vector<std::string> names;
  for (int i = 0; i < 11; ++i) names.push_back("report-" + std::string(1, static_cast<char>('a' + i)) + "-final.doc");
  auto m = aliasMap(names);
  EXPECT_EQ(m["report-a-final.doc"], "REPORT~1.DOC");
  EXPECT_EQ(m["report-i-final.doc"], "REPORT~9.DOC");
  EXPECT_EQ(m["report-j-final.doc"], "REPOR~10.DOC");
  EXPECT_EQ(m["report-k-final.doc"], "REPOR~11.DOC");
}

TEST(ShortNames, AliasesDoNotDependOnListingOrder) {
  std::vector<std::string> names = {"readme.txt", "README.TXT", "Readme.Txt", "Long file name.html",
                                    "Long file name 2.html", "a.b.c.txt", "abc.txt", "x"};
  auto first = aliasMap(names);
  std::sort(names.begin(), names.end());
  do {
    ASSERT_EQ(aliasMap(names), first);
  } while (std::next_permutation(names.begin(), names.begin() + 4));
  std::set<std::string> unique;
  for (auto& [n, a] : first) EXPECT_TRUE(unique.insert(a).second) << "alias given twice: " << a;
}

TEST(ShortNames, CountryUpperCaseTable) {
  struct Case {
    uint8_t in, out;
  };
  const Case cases[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E},
                        {0x86, 0x8F}, {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}, {0xE5, 0xE5},
                        {0xED, 0xED}, {0xA0, 0xA0}, {0x9A, 0x9A}};
  for (const auto& c : cases) {
    EXPECT_EQ(upperCase(c.in), c.out) << int(c.in);
    EXPECT_EQ(upper437(lower437(c.out)), c.out) << int(c.out);
  }
}

TEST(ShortNames, HostNamesAreCreatedLowerCase) {
  EXPECT_EQ(hostNameFor("KZ_TOOLS.DAT"), "kz_tools.dat");
  EXPECT_EQ(hostNameFor("CAF\x90.TXT"), "caf\xC3\xA9.txt");
  // The created name fits, so it is listed under the same alias it was created as.
  EXPECT_EQ(makeAliases({hostNameFor("CAF\x90.TXT")})[0], "CAF\x90.TXT");
}

TEST(ShortNames, CreatedNamesComeBackUnderTheirOwnName) {
  TestFolder t;
  struct Case {
    const char* created;  // as a DOS program passes it, CP437
    const char* shown;
    const char* host;
  };
  const Case cases[] = {
      {"caf\x82.txt", "CAF\x90.TXT", "caf\xC3\xA9.txt"},
      {"\x80" "A.DAT", "\x80" "A.DAT", "\xC3\xA7" "a.dat"},
      {"\xE1\xE4.X", "\xE1\xE4.X", "\xC3\x9F\xCE\xA3.x"},
      {"KZ_JOBS!.DAT", "KZ_JOBS!.DAT", "kz_jobs!.dat"},
  };
  for (const auto& c : cases) {
    Handle h = -1;
    ASSERT_EQ(create(c.created, 0, h), Error::None) << c.shown;
    close(h);
    EXPECT_TRUE(t.exists(c.host)) << c.shown;
    FindData fd;
    ASSERT_EQ(findFirst(c.shown, 0, fd), Error::None) << c.shown;
    EXPECT_EQ(fd.name, c.shown);
    ASSERT_EQ(open(c.created, Access::Read, h), Error::None) << c.shown;
    close(h);
  }
}

TEST(ShortNames, ChangesWithinTheHostsTimeStepAreSeen) {
  TestFolder t;
  t.file("first.txt");
  // The folder's mtime as a coarse host clock leaves it over two changes in a row.
  struct timespec fixed[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 1, 0}};
  ::utimensat(AT_FDCWD, t.root().c_str(), fixed, 0);
  int err = 0;
  ASSERT_TRUE(dirTable(t.root(), err));
  t.file("second.txt");
  ::utimensat(AT_FDCWD, t.root().c_str(), fixed, 0);
  auto table = dirTable(t.root(), err);
  ASSERT_TRUE(table);
  EXPECT_NE(table->find("SECOND.TXT"), nullptr);
}

TEST(ShortNames, TableHidesDotNamesAndFollowsChanges) {
  TestFolder t;
  t.file("readme.txt");
  t.file(".profile");
  int err = 0;
  auto table = dirTable(t.root(), err);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->entries.size(), 1u);
  EXPECT_EQ(table->entries[0].alias, "README.TXT");
  EXPECT_EQ(table->find("PROFILE~1"), nullptr);

  // A host-side change shows once the folder's mtime moves.
  t.file("README.TXT");
  struct timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
  ::utimes(t.root().c_str(), later);
  table = dirTable(t.root(), err);
  ASSERT_TRUE(table);
  ASSERT_NE(table->find("README~1.TXT"), nullptr);
  EXPECT_EQ(table->find("README~1.TXT")->raw, "readme.txt");
  EXPECT_EQ(table->find("README.TXT")->raw, "README.TXT");
}

}  // namespace
}  // namespace dos
