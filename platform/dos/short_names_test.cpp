// Tests of the 8.3 alias rule and of the per-directory alias table.
#include "platform/dos/short_names.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <map>
#include <random>
#include <set>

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

// The four characters after "~" are 20 bits of the hash of the host name's bytes.
TEST(ShortNames, AliasRuleTable) {
  const AliasCase cases[] = {
      // Case twins both give the plain name up; alone, each is it again.
      {{"readme.txt", "README.TXT"}, {{"README.TXT", "REA~I4CG.TXT"}, {"readme.txt", "REA~LNV8.TXT"}}},
      {{"Readme.txt", "readme.TXT"}, {{"Readme.txt", "REA~DP3C.TXT"}, {"readme.TXT", "REA~I894.TXT"}}},
      {{"readme.txt"}, {{"readme.txt", "README.TXT"}}},
      // Only the extension long: cut to three, unless another entry asks for that name.
      {{"IMG_0001.jpeg", "index.html", "report.docx"},
       {{"IMG_0001.jpeg", "IMG_0001.JPE"}, {"index.html", "INDEX.HTM"}, {"report.docx", "REPORT.DOC"}}},
      {{"index.htm", "index.html"}, {{"index.htm", "IND~2N6A.HTM"}, {"index.html", "IND~OB4T.HTM"}}},
      {{"con.html"}, {{"con.html", "CON~8M1O.HTM"}}},
      {{"Long file name.html"}, {{"Long file name.html", "LON~42QB.HTM"}}},
      {{"a.b.c.txt"}, {{"a.b.c.txt", "ABC~SRFS.TXT"}}},
      {{"hot+cold"}, {{"hot+cold", "HOT~PFB8"}}},
      {{".bashrc"}, {{".bashrc", "BAS~LKDE"}}},
      {{"prn.txt"}, {{"prn.txt", "PRN~OV5T.TXT"}}},
      // An invalid UTF-8 byte and a character outside ASCII alike become "_".
      {{"caf\xE9.txt"}, {{"caf\xE9.txt", "CAF~PA1P.TXT"}}},
      {{"caf\xC3\xA9.txt"}, {{"caf\xC3\xA9.txt", "CAF~T45A.TXT"}}},
      {{"\xC3\x9Cn\xC3\xAF" "code dir"}, {{"\xC3\x9Cn\xC3\xAF" "code dir", "_N_~LR8Q"}}},
      {{"\xE6\x97\xA5\xE8\xAE\xB0.txt"}, {{"\xE6\x97\xA5\xE8\xAE\xB0.txt", "__~4HUU.TXT"}}},
      // Valid 8.3 apart from case: plain name, no hash.
      {{"Notes.Txt", "kz_main.exe"}, {{"Notes.Txt", "NOTES.TXT"}, {"kz_main.exe", "KZ_MAIN.EXE"}}},
      {{"my file.txt"}, {{"my file.txt", "MYF~R2FT.TXT"}}},
      {{"archive.tar.gz"}, {{"archive.tar.gz", "ARC~JGKM.GZ"}}},
      {{"trailing."}, {{"trailing.", "TRA~LJJB"}}},
      // Long bases with the same first three characters still differ by their hash.
      {{"documentation.txt", "document-old.txt"}, {{"documentation.txt", "DOC~HNL4.TXT"}, {"document-old.txt", "DOC~8UG3.TXT"}}},
      {{"longfilename_alpha.txt", "longfilename_beta.txt", "longfilename_delta.txt", "longfilename_gamma.txt"},
       {{"longfilename_alpha.txt", "LON~QUMO.TXT"}, {"longfilename_beta.txt", "LON~V3N0.TXT"},
        {"longfilename_delta.txt", "LON~9MGS.TXT"}, {"longfilename_gamma.txt", "LON~2S7F.TXT"}}},
      // A host name that spells another entry's hashed alias: both give it up, the one its
      // own hashed form, the other the wider form of the hash of its name and the byte 1.
      {{"LON~V3N0.TXT", "longfilename_beta.txt"}, {{"LON~V3N0.TXT", "LON~QI91.TXT"}, {"longfilename_beta.txt", "LO~TO36N.TXT"}}},
      // Two names with the same hash: neither gets it.
      {{"longname 726.txt", "longname 874.txt"}, {{"longname 726.txt", "LO~9KHVU.TXT"}, {"longname 874.txt", "LO~0TRFV.TXT"}}},
      {{"longname 726.txt", "longname 874.txt", "LON~6BLG.TXT"},
       {{"LON~6BLG.TXT", "LON~LM7I.TXT"}, {"longname 726.txt", "LO~9KHVU.TXT"}, {"longname 874.txt", "LO~0TRFV.TXT"}}},
      // Three twins: all three give the plain name up.
      {{"readme.txt", "README.TXT", "ReadMe.txt"},
       {{"readme.txt", "REA~LNV8.TXT"}, {"README.TXT", "REA~I4CG.TXT"}, {"ReadMe.txt", "REA~KF57.TXT"}}},
      // A twin's next name is another entry's own: those two meet again, a step later.
      {{"readme.txt", "README.TXT", "REA~I4CG.TXT"},
       {{"readme.txt", "REA~LNV8.TXT"}, {"README.TXT", "RE~544S2.TXT"}, {"REA~I4CG.TXT", "REA~Q3EV.TXT"}}},
      {{"my file.txt", "myfile.txt", "MYF~R2FT.TXT"},
       {{"my file.txt", "MY~FU2L4.TXT"}, {"myfile.txt", "MYFILE.TXT"}, {"MYF~R2FT.TXT", "MYF~E5GA.TXT"}}},
      {{"index.htm", "index.html", "INDEX.HTM"},
       {{"index.htm", "IND~2N6A.HTM"}, {"index.html", "IND~OB4T.HTM"}, {"INDEX.HTM", "IND~A3DP.HTM"}}},
      {{"IMG_0007.JPG", "img_0007.jpg", "IMG_0007.jpeg", "IMG_0008.JPEG", "IMG_0008.jpg"},
       {{"IMG_0007.JPG", "IMG~NKMP.JPG"}, {"img_0007.jpg", "IMG~I5NC.JPG"}, {"IMG_0007.jpeg", "IMG_0007.JPE"},
        {"IMG_0008.JPEG", "IMG_0008.JPE"}, {"IMG_0008.jpg", "IMG_0008.JPG"}}},
  };
  for (const auto& c : cases) {
    auto m = aliasMap(c.names);
    for (const auto& [name, alias] : c.expect) EXPECT_EQ(m[name], alias) << "host name " << name;
  }
}

TEST(ShortNames, AliasesHoldOnlyCharactersTheNameCheckTakes) {
  const std::vector<std::string> names = {"caf\xC3\xA9.txt", "\xC3\x9Cn\xC3\xAF" "code dir", "a\xFF\xFE.b\x80",
                                          "x=y;z[1],2.t+t", "\xE2\x82\xAC uro", "tab\there"};
  constexpr std::string_view kNameSymbols = "_!-&$#^@~%(){}'`.";
  for (const std::string& alias : makeAliases(names)) {
    ASSERT_FALSE(alias.empty());
    for (char c : alias)
      EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kNameSymbols.find(c) != std::string_view::npos)
          << alias;
  }
}

TEST(ShortNames, ManyLongNamesWithOnePrefixEachGetOne) {
  std::vector<std::string> names;
  for (int i = 0; i < 3000; ++i) names.push_back("report-" + std::to_string(i) + "-final.doc");
  auto aliases = makeAliases(names);
  std::set<std::string> unique(aliases.begin(), aliases.end());
  EXPECT_EQ(unique.size(), names.size());
  EXPECT_EQ(unique.count(""), 0u);
  // Most keep the alias they would have alone; only those whose hash is shared try on.
  size_t own = 0;
  for (size_t i = 0; i < names.size(); ++i) own += aliases[i] == makeAliases({names[i]})[0];
  EXPECT_GT(own, names.size() * 9 / 10);
  EXPECT_LT(own, names.size());
}

// A camera's folder: only the names a twin asks for too move.
TEST(ShortNames, CameraFolderKeepsItsNamesButTheTwins) {
  std::vector<std::string> names;
  char buf[32];
  for (int i = 1; i <= 4000; ++i) {
    std::snprintf(buf, sizeof buf, "IMG_%04d.JPG", i);
    names.push_back(buf);
  }
  names.insert(names.end(), {"img_0007.jpg", "img_0123.jpg", "img_4000.jpg", "IMG_0008.jpeg", "IMG_0999.jpeg"});
  const std::map<std::string, std::string> moved = {
      {"IMG_0007.JPG", "IMG~NKMP.JPG"}, {"img_0007.jpg", "IMG~I5NC.JPG"}, {"IMG_0123.JPG", "IMG~KETA.JPG"},
      {"img_0123.jpg", "IMG~DS1S.JPG"}, {"IMG_4000.JPG", "IMG~PP0T.JPG"}, {"img_4000.jpg", "IMG~7RPE.JPG"},
      {"IMG_0008.jpeg", "IMG_0008.JPE"}, {"IMG_0999.jpeg", "IMG_0999.JPE"},
  };
  const auto aliases = makeAliases(names);
  for (size_t i = 0; i < names.size(); ++i) {
    auto it = moved.find(names[i]);
    EXPECT_EQ(aliases[i], it == moved.end() ? names[i] : it->second) << "host name " << names[i];
  }
}

// A camera's and a screen grabber's names in one folder: removing half of them, in any
// pattern, leaves the names of fewer than one in 200 of the rest changed.
TEST(ShortNames, NamesHoldWhenHalfOfAFolderOfPhotosGoes) {
  std::vector<std::string> names;
  char buf[80];
  for (int i = 1; i <= 2000; ++i) {
    std::snprintf(buf, sizeof buf, "IMG_%04d.jpeg", i);
    names.push_back(buf);
  }
  for (int i = 0; i < 2000; ++i) {
    const int s = i * 97;  // a grab every minute and a half, over two days
    std::snprintf(buf, sizeof buf, "Screenshot 2026-12-%02d at %02d.%02d.%02d.png", 1 + s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
    names.push_back(buf);
  }
  const std::vector<std::string> all = makeAliases(names);
  EXPECT_EQ(all[0], "IMG_0001.JPE");
  EXPECT_EQ(all[1999], "IMG_2000.JPE");
  // The wider form serves only the entries whose hashed forms met.
  const size_t wider = std::count_if(all.begin(), all.end(), [](const std::string& a) { return a.find('~') == 2; });
  EXPECT_LT(wider * 200, names.size());
  std::mt19937 random(7);
  const std::function<bool(size_t)> halves[] = {
      [](size_t i) { return i % 2 == 0; },                    // every other one
      [](size_t i) { return i < 1000 || (i >= 2000 && i < 3000); },  // the older half of each
      [&random](size_t) { return random() % 2 == 0; },        // any half
  };
  for (const auto& goes : halves) {
    std::vector<std::string> rest;
    std::vector<std::string> had;
    for (size_t i = 0; i < names.size(); ++i) {
      if (goes(i)) continue;
      rest.push_back(names[i]);
      had.push_back(all[i]);
    }
    const std::vector<std::string> now = makeAliases(rest);
    size_t changed = 0;
    for (size_t i = 0; i < rest.size(); ++i) changed += now[i] != had[i];
    EXPECT_LT(changed * 200, rest.size()) << changed << " of " << rest.size() << " changed";
  }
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
  // A created ASCII name fits, so it is listed under the same alias it was created as.
  EXPECT_EQ(makeAliases({hostNameFor("KZ_JOBS!.DAT")})[0], "KZ_JOBS!.DAT");
}

TEST(ShortNames, CreatedNamesAreFoundByTheNameTheyWereCreatedAs) {
  TestFolder t;
  struct Case {
    const char* created;  // as a DOS program passes it, CP437
    const char* shown;    // as listed: characters beyond ASCII are listed under a hashed alias
    const char* host;
  };
  const Case cases[] = {
      {"caf\x82.txt", "CAF~T45A.TXT", "caf\xC3\xA9.txt"},
      {"\x80" "A.DAT", "_A~Q2J8.DAT", "\xC3\xA7" "a.dat"},
      {"\xE1\xE4.X", "__~IQ1K.X", "\xC3\x9F\xCE\xA3.x"},
      {"KZ_JOBS!.DAT", "KZ_JOBS!.DAT", "kz_jobs!.dat"},
  };
  for (const auto& c : cases) {
    Handle h = -1;
    ASSERT_EQ(create(c.created, 0, h), Error::None) << c.shown;
    close(h);
    EXPECT_TRUE(t.exists(c.host)) << c.shown;
    for (const char* name : {c.shown, c.created}) {
      FindData fd;
      ASSERT_EQ(findFirst(name, 0, fd), Error::None) << name;
      EXPECT_EQ(fd.name, c.shown);
      ASSERT_EQ(open(name, Access::Read, h), Error::None) << name;
      close(h);
    }
  }
}

TEST(ShortNames, ChangesWithinTheHostsTimeStepAreSeen) {
  TestFolder t;
  t.file("first.txt");
  // The folder's mtime as a coarse host clock leaves it over two changes in a row.
  struct timespec fixed[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 1, 0}};
  ::utimensat(AT_FDCWD, t.root().c_str(), fixed, 0);
  int err = 0;
  ASSERT_TRUE(dirNames(t.root(), err));
  t.file("second.txt");
  ::utimensat(AT_FDCWD, t.root().c_str(), fixed, 0);
  auto table = dirNames(t.root(), err);
  ASSERT_TRUE(table);
  EXPECT_NE(table->find("SECOND.TXT"), nullptr);
}

// What DOS lists in C:\, as host name -> alias, read through the layer's own tables.
std::map<std::string, std::string> listedAliases() {
  std::map<std::string, std::string> listed;
  FindData fd;
  for (Error e = findFirst("C:\\*.*", kHidden | kSystem | kDirectory, fd); e == Error::None; e = findNext(fd)) {
    std::string host;
    EXPECT_EQ(hostPath("C:\\" + fd.name, host), Error::None) << fd.name;
    listed[host.substr(host.rfind('/') + 1)] = fd.name;
  }
  return listed;
}

std::vector<std::string> hostNames(const TestFolder& t) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(t.root())) names.push_back(e.path().filename().string());
  return names;
}

std::string ownAlias(const std::string& raw) { return makeAliases({raw})[0]; }

// Random creates, deletes and renames of long and short names, on the host and through
// DOS, in one folder. After each step the listing is what the rule gives for the folder's
// names, and an entry that stays keeps its alias unless another entry asks for the same
// one (the hash pairs, the plain name equal to a hashed alias and the case twins in the
// pools make sure that happens too).
struct StepCounts {
  int shared = 0;  // steps where entries met on one alias
  int stale = 0;   // steps after which DOS left others' aliases to be read again
};

void randomSteps(unsigned seed, StepCounts& counts) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  const std::vector<std::string> hostPool = {
      "longfilename_alpha.txt", "longfilename_beta.txt", "longfilename_delta.txt", "longfilename_gamma.txt",
      "Long file name.html", "a.b.c.txt", "caf\xC3\xA9.txt", "\xC3\x9Cn\xC3\xAF" "code dir", "longname 726.txt",
      "longname 874.txt", "longname 1606.txt", "longname 1620.txt", "LON~6BLG.TXT", "lon~qumo.txt", "readme.txt",
      "README.TXT", "Readme.Txt", "notes.txt", "B", "my file.txt", "index.html", "index.htm", "IMG_0001.jpeg",
      "img_0001.jpe"};
  const std::vector<std::string> dosPool = {"NEW1.TXT", "NEW2.DAT", "LON~6BLG.TXT", "LON~V3N0.TXT", "README.TXT", "X",
                                            "INDEX.HTM"};
  TestFolder t;
  std::mt19937 random(seed);
  auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  // Host changes stand for other programs: each gets a folder time of its own.
  int hostChanges = 0;
  auto hostChanged = [&] {
    struct timespec when[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 100000 + ++hostChanges, 0}};
    ::utimensat(AT_FDCWD, t.root().c_str(), when, 0);
  };
  std::map<std::string, std::string> before;
  bool beforeExact = true;
  for (int step = 0; step < 600; ++step) {
    const std::vector<std::string> present = hostNames(t);
    auto has = [&](const std::string& n) { return std::find(present.begin(), present.end(), n) != present.end(); };
    std::string what;
    std::pair<std::string, std::string> renamed;  // a host rename's old and new name
    std::string created;                          // the name DOS created
    // Creates weigh more than deletes, so that the folder fills up.
    constexpr int kOps[] = {0, 0, 0, 1, 2, 2, 3, 3, 4, 5};
    switch (kOps[random() % std::size(kOps)]) {
      case 0: {
        std::string n = pick(hostPool);
        if (has(n)) break;
        t.file(n);
        hostChanged();
        what = "host create " + n;
        break;
      }
      case 1:
        if (present.empty()) break;
        what = "host delete " + present[random() % present.size()];
        std::filesystem::remove(t.path(what.substr(12)));
        hostChanged();
        break;
      case 2: {
        std::string n = pick(hostPool);
        if (present.empty() || has(n)) break;
        std::string from = present[random() % present.size()];
        std::filesystem::rename(t.path(from), t.path(n));
        hostChanged();
        what = "host rename " + from + " to " + n;
        renamed = {from, n};
        break;
      }
      case 3: {
        std::string n = pick(dosPool);
        Handle h = -1;
        if (create("C:\\" + n, 0, h) != Error::None) break;
        close(h);
        what = "DOS create " + n;
        created = n;
        break;
      }
      case 4:
        if (before.empty()) break;
        what = std::next(before.begin(), static_cast<long>(random() % before.size()))->second;
        EXPECT_EQ(deleteFile("C:\\" + what), Error::None) << what;
        what = "DOS delete " + what;
        break;
      case 5: {
        if (before.empty()) break;
        std::string from = std::next(before.begin(), static_cast<long>(random() % before.size()))->second;
        std::string to = pick(dosPool);
        Error e = rename("C:\\" + from, "C:\\" + to);
        what = "DOS rename " + from + " to " + to + " (" + std::to_string(static_cast<int>(e)) + ")";
        break;
      }
    }
    const std::vector<std::string> names = hostNames(t);
    const std::map<std::string, std::string> after = listedAliases();
    const std::map<std::string, std::string> rule = aliasMap(names);
    // After a change from elsewhere the layer reads the folder: the listing is the rule's.
    // After its own delete it may leave entries where they were until it reads the folder
    // again, but every name it shows stands for the entry the rule gives it, or none.
    const bool exact = after == rule;
    if (what.starts_with("host")) {
      ASSERT_TRUE(exact) << "step " << step << ": " << what;
    }
    std::map<std::string, std::string> ruleRawOf;
    for (const auto& [raw, alias] : rule) ruleRawOf[alias] = raw;
    ASSERT_EQ(after.size(), rule.size()) << "step " << step << ": " << what;
    for (const auto& [raw, alias] : after) {
      ASSERT_TRUE(rule.count(raw)) << raw << " at step " << step << ": " << what;
      auto owner = ruleRawOf.find(alias);
      EXPECT_TRUE(owner == ruleRawOf.end() || owner->second == raw)
          << alias << " shows " << raw << ", the rule gives it to " << owner->second << " at step " << step << ": " << what;
    }
    // What DOS created is listed under the name it was created as.
    if (!created.empty()) {
      EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const auto& e) { return e.second == created; }))
          << "step " << step << ": " << what;
    }
    // An alias is an entry's own unless another entry's own alias is the same.
    std::map<std::string, int> asked;
    for (const auto& n : names) ++asked[ownAlias(n)];
    bool shared = false;
    for (const auto& [raw, alias] : after) {
      if (asked[ownAlias(raw)] > 1) {
        shared = true;
        continue;
      }
      if (exact) {
        EXPECT_EQ(alias, ownAlias(raw)) << "step " << step << ": " << what;
      }
      auto old = before.find(raw);
      if (old != before.end() && exact && beforeExact) {
        std::map<std::string, int> askedBefore;
        for (const auto& [r, a] : before) ++askedBefore[ownAlias(r)];
        if (askedBefore[ownAlias(raw)] == 1) {
          EXPECT_EQ(alias, old->second) << raw << " moved at step " << step << ": " << what;
        }
      }
    }
    // No name ever passes from one entry to another: a name one showed is another's only
    // after a step where nobody had it.
    std::map<std::string, std::string> rawOfBefore;
    for (const auto& [raw, alias] : before) rawOfBefore[alias] = raw;
    for (const auto& [raw, alias] : after) {
      auto had = rawOfBefore.find(alias);
      if (had == rawOfBefore.end() || had->second == raw || renamed == std::pair(had->second, raw)) continue;
      ADD_FAILURE() << raw << " took " << alias << " from " << had->second << " at step " << step << ": " << what;
    }
    counts.shared += shared;
    counts.stale += !exact;
    before = after;
    beforeExact = exact;
  }
}

TEST(ShortNames, AliasesOfEntriesThatStayNeverMove) {
  StepCounts counts;
  for (unsigned seed : {2u, 19u, 23u, 31u}) randomSteps(seed, counts);
  // The pools did bring entries together on one alias, often enough to matter, and DOS's
  // own deletes left tables to be read again.
  EXPECT_GT(counts.shared, 200);
  EXPECT_GT(counts.stale, 20);
}

TEST(ShortNames, ANameGivenUpComesBackWhenTheFolderIsReadAgain) {
  TestFolder t;
  t.file("README.TXT", "upper");
  t.file("readme.txt", "lower");
  // While both are there, neither is README.TXT, and none can be made under it.
  Handle h = -1;
  EXPECT_EQ(create("C:\\README.TXT", 0, h), Error::AccessDenied);
  EXPECT_EQ(makeDirectory("C:\\README.TXT"), Error::AccessDenied);
  EXPECT_EQ(t.read("readme.txt"), "lower");
  ASSERT_EQ(deleteFile("C:\\REA~I4CG.TXT"), Error::None);
  // Going on by the names it listed, an operation still finds the other twin.
  std::string host;
  ASSERT_EQ(hostPath("C:\\REA~LNV8.TXT", host), Error::None);
  EXPECT_EQ(host, t.path("readme.txt"));
  // Read again, the one left is README.TXT, and a create under it is that file.
  struct timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
  ::utimes(t.root().c_str(), later);
  ASSERT_EQ(hostPath("C:\\README.TXT", host), Error::None);
  EXPECT_EQ(host, t.path("readme.txt"));
  ASSERT_EQ(create("C:\\README.TXT", 0, h), Error::None);
  close(h);
  FindData fd;
  ASSERT_EQ(findFirst("C:\\*.*", 0, fd), Error::None);
  EXPECT_EQ(fd.name, "README.TXT");
  EXPECT_EQ(findNext(fd), Error::NoMoreFiles);
}

// Case twins and a name beside its long-extension twin: the name one of them was listed
// under never comes to mean the other while they meet, so a delete by that name after
// the host took the listed one away finds nothing.
TEST(ShortNames, ANameListedForOneEntryNeverReachesItsTwin) {
  struct Case {
    const char* listed;  // host name of the entry the user saw
    const char* twin;
  };
  const Case cases[] = {{"README.TXT", "ReadMe.txt"}, {"ReadMe.txt", "README.TXT"}, {"index.htm", "index.html"},
                        {"index.html", "index.htm"}, {"IMG_0001.jpeg", "img_0001.jpe"}};
  for (const Case& c : cases) {
    TestFolder t;
    t.file(c.listed, "listed");
    t.file(c.twin, "twin");
    const std::map<std::string, std::string> shown = listedAliases();
    ASSERT_EQ(shown.size(), 2u) << c.listed;
    EXPECT_NE(shown.at(c.listed), makeAliases({c.listed})[0]) << c.listed;
    EXPECT_NE(shown.at(c.twin), makeAliases({c.twin})[0]) << c.twin;
    std::filesystem::rename(t.path(c.listed), t.path("../moved-away"));
    EXPECT_EQ(deleteFile("C:\\" + shown.at(c.listed)), Error::FileNotFound) << c.listed;
    EXPECT_EQ(t.read(c.twin), "twin") << c.listed;
    std::filesystem::remove(t.path("../moved-away"));
  }
}

TEST(ShortNames, TableHidesDotNamesAndFollowsChanges) {
  TestFolder t;
  t.file("readme.txt");
  t.file(".profile");
  int err = 0;
  auto table = dirNames(t.root(), err);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 1u);
  EXPECT_EQ(table->find("README.TXT")->raw, "readme.txt");
  EXPECT_EQ(table->findRaw(".profile"), nullptr);

  // A host-side change shows once the folder's mtime moves.
  t.file("README.TXT");
  struct timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
  ::utimes(t.root().c_str(), later);
  table = dirNames(t.root(), err);
  ASSERT_TRUE(table);
  ASSERT_NE(table->find("REA~LNV8.TXT"), nullptr);
  EXPECT_EQ(table->find("REA~LNV8.TXT")->raw, "readme.txt");
  ASSERT_NE(table->find("REA~I4CG.TXT"), nullptr);
  EXPECT_EQ(table->find("REA~I4CG.TXT")->raw, "README.TXT");
  EXPECT_EQ(table->find("README.TXT"), nullptr);
}

}  // namespace
}  // namespace dos
