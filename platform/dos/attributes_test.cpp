// Tests of DOS attributes: the user.DOSATTRIB forms and round trips through the file services.
#include "platform/dos/attributes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

#include "platform/dos/test_folder.h"

namespace dos {
namespace {

// Checks the attribute text and binary forms directly, then sets and reads attributes through the
// DOS calls on entries of a TestFolder. Where the DOS answer alone would not show how a bit was
// kept, the host's mode bits or the xattr are looked at as well. Table rows run in order on the
// same entries, so a row starts from the state the one before it left. One test swaps the host's
// xattr calls for failing stubs and puts them back at its end. Binary values are built from byte
// lists, so zero bytes need no special care.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

TEST(Attributes, ParseStoredForms) {
  // Filler that follows the attribute field in the v5 and v4 rows. It is not zero, so a parser
  // reading the attributes from there would miss the expected value.
  const std::string ntTime(8, '\x01');
  struct Case {
    const char* what;
    std::string value;
    std::optional<uint32_t> want;
  };
  // The two v3 rows differ only in 0x11 against 0x10: with the low bit clear, the expected result
  // falls back from 0x23 to the leading text's 0x20. Values with an inner NUL are given an
  // explicit length, since a plain literal would end at the NUL.
  const Case cases[] = {
      {"text", "0x22", 0x22},
      {"text upper-case", "0X2A", 0x2A},
      {"text with NUL", std::string("0x6\0", 4), 0x6},
      {"NDR v3", std::string("0x20\0", 5) + bytes({0, 3, 0, 3, 0, 0, 0, 0x11, 0, 0, 0, 0x23, 0, 0, 0}) + std::string(40, '\0'), 0x23},
      {"NDR v3 attrib not valid", std::string("0x20\0", 5) + bytes({0, 3, 0, 3, 0, 0, 0, 0x10, 0, 0, 0, 0x23, 0, 0, 0}), 0x20},
      {"NDR v5", bytes({0, 0, 5, 0, 5, 0, 0, 0, 0x11, 0, 0, 0, 0x22, 0, 0, 0}) + ntTime, 0x22},
      {"NDR v4", bytes({0, 0, 4, 0, 4, 0, 0, 0, 0x01, 0, 0, 0, 0x06, 0, 0, 0}) + ntTime + ntTime, 0x06},
      {"NDR v1", bytes({0, 0, 1, 0, 1, 0, 0, 0, 0x27, 0, 0, 0}) + std::string(36, '\0'), 0x27},
      {"NDR v2", bytes({0, 0, 2, 0, 2, 0, 0, 0, 0xFF, 0, 0, 0, 0x02, 0, 0, 0}), 0x02},
      {"NDR cut short", bytes({0, 0, 5, 0}), std::nullopt},
      {"junk", "hello", std::nullopt},
      {"empty", "", std::nullopt},
      {"hex junk", "0x2g", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDosAttrib(c.value), c.want) << c.what;
}

TEST(Attributes, WrittenAsShortText) {
  EXPECT_EQ(formatDosAttrib(0x27), "0x27");
  EXPECT_EQ(formatDosAttrib(0x00), "0x0");
  EXPECT_EQ(formatDosAttrib(kDirectory | kArchive), "0x20");  // the type is not stored
}

TEST(Attributes, RoundTripsThroughFileServices) {
  TestFolder t;
  t.file("f.txt");
  t.dir("d");
  struct Case {
    const char* path;
    uint8_t set;
    uint8_t get;
  };
  // The second row drops hidden, which shows that setting replaces the old bits instead of adding
  // to them. Setting 0 must undo read-only on a write-protected file, and must also record the
  // missing archive bit, because a file without the xattr reads as archive.
  const Case cases[] = {
      {"C:\\F.TXT", kHidden, kHidden},
      {"C:\\F.TXT", kSystem | kArchive, kSystem | kArchive},
      {"C:\\F.TXT", kReadOnly | kHidden | kSystem | kArchive, kReadOnly | kHidden | kSystem | kArchive},
      {"C:\\F.TXT", 0, 0},
      {"C:\\D", kHidden, kDirectory | kHidden},
      {"C:\\D", kReadOnly | kDirectory, kReadOnly | kDirectory},
      {"C:\\D", 0, kDirectory},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(setAttributes(c.path, c.set), Error::None) << c.path << " " << int(c.set);
    // No row expects 0xFF, so an output left unwritten fails the comparison.
    uint8_t got = 0xFF;
    ASSERT_EQ(getAttributes(c.path, got), Error::None);
    EXPECT_EQ(got, c.get) << c.path << " set " << int(c.set);
  }
  // Read-only of a file is the owner-write bit; a directory's mode is never touched.
  struct stat st{};
  ASSERT_EQ(setAttributes("C:\\F.TXT", kReadOnly), Error::None);
  ASSERT_EQ(::stat(t.path("f.txt").c_str(), &st), 0);
  // Setting read-only takes the write bits from group and others too, although reading it back
  // looks at the owner's bit alone.
  EXPECT_EQ(st.st_mode & 0222, 0u);
  ASSERT_EQ(setAttributes("C:\\F.TXT", kArchive), Error::None);
  ASSERT_EQ(::stat(t.path("f.txt").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
  ASSERT_EQ(setAttributes("C:\\D", kReadOnly), Error::None);
  ASSERT_EQ(::stat(t.path("d").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);

  char buf[16];
  // getxattr returns a length and adds no NUL. The size is guarded because a result of -1 would
  // become a huge length; as an empty string it simply fails the comparison.
  ssize_t n = ::getxattr(t.path("f.txt").c_str(), "user.DOSATTRIB", buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "0x20");
}

TEST(Attributes, DefaultsAndHostChanges) {
  TestFolder t;
  t.file("plain.txt");
  t.dir("dir");
  uint8_t a = 0;
  ASSERT_EQ(getAttributes("PLAIN.TXT", a), Error::None);
  EXPECT_EQ(a, kArchive);  // no xattr: a file is archive
  ASSERT_EQ(getAttributes("DIR", a), Error::None);
  EXPECT_EQ(a, kDirectory);
  ::chmod(t.path("plain.txt").c_str(), 0444);
  ASSERT_EQ(getAttributes("PLAIN.TXT", a), Error::None);
  EXPECT_EQ(a, kReadOnly | kArchive);
  // A stored R bit on a file does not override the host's write permission.
  ::chmod(t.path("plain.txt").c_str(), 0644);
  ::setxattr(t.path("plain.txt").c_str(), "user.DOSATTRIB", "0x27", 4, 0);
  ASSERT_EQ(getAttributes("PLAIN.TXT", a), Error::None);
  // The stored 0x27 has bit 0x01, read-only, but mode 0644 lets the owner write, so 0x26 remains.
  EXPECT_EQ(a, kHidden | kSystem | kArchive);
}

// Fails the way a file system without extended attributes does: -1 with the reason in errno. The
// signature must match XattrFunctions::get.
ssize_t noXattrGet(const char*, const char*, void*, size_t) {
  errno = ENOTSUP;
  return -1;
}
int noXattrSet(const char*, const char*, const void*, size_t, int) {
  errno = ENOTSUP;
  return -1;
}

TEST(Attributes, FileSystemWithoutExtendedAttributes) {
  TestFolder t;
  t.file("f.txt");
  t.dir("d");
  setXattrFunctionsForTests({noXattrGet, noXattrSet});
  struct Case {
    const char* path;
    uint8_t set;
    Error err;
    uint8_t get;
  };
  // Refused rows expect the previous state in full: asking for hidden alone would also clear
  // read-only, yet read-only is still there afterwards. Read-only works on the file because it
  // lives in the mode bits, but fails on the directory, where it needs the xattr.
  const Case cases[] = {
      {"F.TXT", kArchive, Error::None, kArchive},
      {"F.TXT", 0, Error::None, kArchive},  // archive cannot be cleared, and that is no failure
      {"F.TXT", kReadOnly | kArchive, Error::None, kReadOnly | kArchive},
      {"F.TXT", kHidden, Error::AccessDenied, kReadOnly | kArchive},
      {"F.TXT", kSystem | kArchive, Error::AccessDenied, kReadOnly | kArchive},
      {"F.TXT", kArchive, Error::None, kArchive},
      {"D", kDirectory, Error::None, kDirectory},
      {"D", kReadOnly, Error::AccessDenied, kDirectory},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(setAttributes(c.path, c.set), c.err) << c.path << " " << int(c.set);
    uint8_t got = 0;
    ASSERT_EQ(getAttributes(c.path, got), Error::None);
    EXPECT_EQ(got, c.get) << c.path << " " << int(c.set);
  }
  Handle h = -1;
  // Hidden cannot be stored here, yet create reports success, where setAttributes with the same
  // bit is refused.
  EXPECT_EQ(create("NEW.TXT", kHidden, h), Error::None);  // the file still comes
  close(h);
  // Without this, later tests in the same process would still run on the stubs.
  setXattrFunctionsForTests({nullptr, nullptr});
}

TEST(Attributes, RefusedChanges) {
  TestFolder t;
  t.file("f.txt");
  // The volume and directory bits cannot be given to a file, though a real directory accepts its
  // own directory bit. The root refuses even a plain 0.
  EXPECT_EQ(setAttributes("F.TXT", kVolume), Error::AccessDenied);
  EXPECT_EQ(setAttributes("F.TXT", kDirectory), Error::AccessDenied);
  EXPECT_EQ(setAttributes("NONE.TXT", 0), Error::FileNotFound);
  EXPECT_EQ(setAttributes("C:\\", 0), Error::AccessDenied);
}

TEST(Attributes, CreatingAndWritingSetArchive) {
  TestFolder t;
  t.file("old.txt");
  ::setxattr(t.path("old.txt").c_str(), "user.DOSATTRIB", "0x2", 3, 0);
  Handle h = -1;
  uint32_t n = 0;
  ASSERT_EQ(open("OLD.TXT", Access::ReadWrite, h), Error::None);
  uint8_t a = 0;
  ASSERT_EQ(getAttributes("OLD.TXT", a), Error::None);
  // Opening for writing is not enough to set archive; only hidden, the stored 0x2, is seen until
  // data is written.
  EXPECT_EQ(a, kHidden);
  ASSERT_EQ(write(h, "z", 1, n), Error::None);
  ASSERT_EQ(close(h), Error::None);
  ASSERT_EQ(getAttributes("OLD.TXT", a), Error::None);
  // Archive is added to the stored bits, so hidden survives the write.
  EXPECT_EQ(a, kHidden | kArchive);

  ASSERT_EQ(create("NEW.TXT", kHidden, h), Error::None);
  ASSERT_EQ(close(h), Error::None);
  ASSERT_EQ(getAttributes("NEW.TXT", a), Error::None);
  // Only hidden was asked for; creating the file adds archive by itself.
  EXPECT_EQ(a, kHidden | kArchive);
}

}  // namespace
}  // namespace dos
