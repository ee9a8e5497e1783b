// Tests of DOS file handles, delete, rename and directories.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "platform/dos/dos.h"
#include "platform/dos/test_folder.h"

namespace dos {
namespace {

TEST(FileHandles, CreateWriteSeekRead) {
  TestFolder t;
  Handle h = -1;
  ASSERT_EQ(create("C:\\Notes.TXT", 0, h), Error::None);
  // addHandle starts its search after the five standard handles, so 5 is the lowest number a file
  // can get.
  EXPECT_GE(h, 5);
  uint32_t n = 0, pos = 0;
  ASSERT_EQ(write(h, "hello world", 11, n), Error::None);
  EXPECT_EQ(n, 11u);
  ASSERT_EQ(seek(h, 6, Origin::Start, pos), Error::None);
  EXPECT_EQ(pos, 6u);
  char buf[32] = {};
  // The request is for 32 bytes but only 5 are left after position 6. read loops until the end of
  // the file and gives a short count, not an error.
  ASSERT_EQ(read(h, buf, sizeof buf, n), Error::None);
  EXPECT_EQ(std::string(buf, n), "world");
  // 11 - 5 gives 6, and one back from there gives 5, which is where the empty write below sets the
  // file's end.
  ASSERT_EQ(seek(h, -5, Origin::End, pos), Error::None);
  EXPECT_EQ(pos, 6u);
  ASSERT_EQ(seek(h, -1, Origin::Current, pos), Error::None);
  EXPECT_EQ(pos, 5u);
  // A write of nothing cuts the file at the position.
  ASSERT_EQ(write(h, "", 0, n), Error::None);
  ASSERT_EQ(close(h), Error::None);
  EXPECT_EQ(t.read("notes.txt"), "hello");  // created lower-case on the host
  // close puts the table's slot back to unused, so lookup rejects the old number for a second
  // close and for a read alike.
  EXPECT_EQ(close(h), Error::InvalidHandle);
  EXPECT_EQ(read(h, buf, 1, n), Error::InvalidHandle);
}

TEST(FileHandles, SeeksPast4GB) {
  TestFolder t;
  // 5 GiB is 5,368,709,120, above the 4,294,967,295 that a 32-bit position can hold, so seek and
  // seek64 must answer differently at the end.
  const uint64_t size = 5ull << 30;
  ASSERT_TRUE(t.sparse("big.dat", size, {{10, "start"}, {4'294'967'296, "past"}, {size - 3, "end"}}));
  Handle h = -1;
  ASSERT_EQ(open("BIG.DAT", Access::Read, h), Error::None);
  uint64_t pos = 0;
  ASSERT_EQ(seek64(h, 0, Origin::End, pos), Error::None);
  EXPECT_EQ(pos, size);
  // The DOS call's 32-bit answer stops at its largest value.
  uint32_t pos32 = 0;
  ASSERT_EQ(seek(h, 0, Origin::End, pos32), Error::None);
  EXPECT_EQ(pos32, 0xFFFFFFFFu);
  char buf[8] = {};
  uint32_t n = 0;
  ASSERT_EQ(seek64(h, 4'294'967'296, Origin::Start, pos), Error::None);
  ASSERT_EQ(read(h, buf, 4, n), Error::None);
  EXPECT_EQ(std::string(buf, n), "past");
  // A negative offset from the end must work on the full 64-bit size. The read after it asks for 8
  // bytes and gets the last 3.
  ASSERT_EQ(seek64(h, -3, Origin::End, pos), Error::None);
  EXPECT_EQ(pos, size - 3);
  ASSERT_EQ(read(h, buf, sizeof buf, n), Error::None);
  EXPECT_EQ(std::string(buf, n), "end");

  // seekData passes over holes and stays put in data; only a hole left means the end.
  struct Case {
    uint64_t from;
    uint64_t atMost;  // the data's block, as the host rounds it
    uint64_t atLeast;
  };
  // Byte 0 lies in the same block as the data at 10, so it counts as data. From 4096 the next data
  // is the block at 4 GiB, and past that block it is the file's last one. At `size` the host
  // answers ENXIO, which seekData turns into the end. The third and fourth rows need a host file
  // system that reports holes, since the fallback would answer `from` itself.
  const Case cases[] = {
      {0, 0, 0},
      {12, 12, 12},
      {4096, 4'294'967'296, 4'294'967'296 - 4096},
      {4'294'967'296 + 4096, size - 3, size - 4096},
      {size, size, size},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(seekData(h, c.from, pos), Error::None);
    EXPECT_LE(pos, c.atMost) << c.from;
    EXPECT_GE(pos, c.atLeast) << c.from;
    // seekData must also move the handle, so that the next read starts at the position it
    // reported.
    uint64_t now = 0;
    ASSERT_EQ(seek64(h, 0, Origin::Current, now), Error::None);
    EXPECT_EQ(now, pos);
  }
  close(h);
}

TEST(FileHandles, AccessModes) {
  TestFolder t;
  t.file("data.txt", "abc");
  Handle h = -1;
  uint32_t n = 0;
  char c = 0;
  ASSERT_EQ(open("DATA.TXT", Access::Read, h), Error::None);
  // The host refuses with EBADF because the descriptor is read-only, and write turns that into
  // AccessDenied. The read on a write-only handle below goes the same way.
  EXPECT_EQ(write(h, "x", 1, n), Error::AccessDenied);
  close(h);
  ASSERT_EQ(open("DATA.TXT", Access::Write, h), Error::None);
  EXPECT_EQ(read(h, &c, 1, n), Error::AccessDenied);
  ASSERT_EQ(write(h, "X", 1, n), Error::None);
  close(h);
  EXPECT_EQ(t.read("data.txt"), "Xbc");  // open does not truncate

  struct Case {
    const char* path;
    Access access;
    Error err;
  };
  t.dir("folder");
  t.file("ro.txt");
  ::chmod(t.path("ro.txt").c_str(), 0444);
  ::mkfifo(t.path("pipe").c_str(), 0644);  // opening it must not wait for a writer
  // The refusals come from different steps: resolve rejects the missing folder, the pattern and
  // the unknown drive, open itself turns away the folder and the read-only file, and openRegular
  // finds by stat that the pipe is no regular file before opening it.
  const Case cases[] = {
      {"PIPE", Access::Read, Error::AccessDenied},
      {"PIPE", Access::Write, Error::AccessDenied},
      {"MISSING.TXT", Access::Read, Error::FileNotFound},
      {"NODIR\\X.TXT", Access::Read, Error::PathNotFound},
      {"FOLDER", Access::Read, Error::AccessDenied},
      {"RO.TXT", Access::Write, Error::AccessDenied},
      {"RO.TXT", Access::ReadWrite, Error::AccessDenied},
      {"RO.TXT", Access::Read, Error::None},
      {"*.TXT", Access::Read, Error::FileNotFound},
      {"Q:\\X", Access::Read, Error::InvalidDrive},
  };
  for (const auto& k : cases) {
    Handle hh = -1;
    EXPECT_EQ(open(k.path, k.access, hh), k.err) << k.path;
    if (k.err == Error::None) close(hh);
  }
  // create has its own checks and must refuse these three too. For the pipe the refusal comes from
  // openRegular, ahead of the ftruncate.
  EXPECT_EQ(create("RO.TXT", 0, h), Error::AccessDenied);
  EXPECT_EQ(create("FOLDER", 0, h), Error::AccessDenied);
  EXPECT_EQ(create("PIPE", 0, h), Error::AccessDenied);
}

TEST(FileHandles, CreateTruncatesAndNulSwallows) {
  TestFolder t;
  t.file("old.txt", "old contents");
  Handle h = -1;
  uint32_t n = 0;
  ASSERT_EQ(create("OLD.TXT", 0, h), Error::None);
  close(h);
  EXPECT_EQ(t.read("old.txt"), "");
  // NUL goes through openDevice and gets drive -1, so its writes mark no archive bit and stamp no
  // time.
  ASSERT_EQ(open("NUL", Access::Write, h), Error::None);
  ASSERT_EQ(write(h, "abc", 3, n), Error::None);
  EXPECT_EQ(n, 3u);
  close(h);
}

TEST(FileHandles, HandleTableFills) {
  TestFolder t;
  t.file("f.txt");
  std::vector<Handle> hs;
  Error e = Error::None;
  // 255 slots less the 5 standard ones leave room for 250 files, so 400 tries are enough to reach
  // the limit. The loop ends at the first failure.
  for (int i = 0; i < 400 && e == Error::None; ++i) {
    Handle h = -1;
    e = open("F.TXT", Access::Read, h);
    if (e == Error::None) hs.push_back(h);
  }
  EXPECT_EQ(e, Error::TooManyOpenFiles);
  for (Handle h : hs) EXPECT_EQ(close(h), Error::None);
  // The slots freed above must be usable again, as addHandle takes the first one not in use.
  Handle h = -1;
  EXPECT_EQ(open("F.TXT", Access::Read, h), Error::None);
}

TEST(FileHandles, FileTime) {
  TestFolder t;
  t.file("f.txt");
  Handle h = -1;
  ASSERT_EQ(open("F.TXT", Access::Read, h), Error::None);
  // DOS keeps seconds in steps of two, so the even 42 comes back unchanged where 43 would not. The
  // leap day checks the calendar conversion as well.
  uint16_t d = packDate(2004, 2, 29), tm = packTime(13, 37, 42);
  // A handle opened for reading will do, because futimens asks for ownership of the file when
  // given explicit times, not for write access.
  ASSERT_EQ(setFileTime(h, d, tm), Error::None);
  uint16_t d2 = 0, t2 = 0;
  ASSERT_EQ(getFileTime(h, d2, t2), Error::None);
  EXPECT_EQ(d2, d);
  EXPECT_EQ(t2, tm);
  // Month 13 still fits the packed date's four bits, so it is unpackHostTime that has to refuse
  // it, before the file is touched.
  EXPECT_EQ(setFileTime(h, packDate(2004, 13, 1), 0), Error::InvalidFunction);
  close(h);
}

TEST(FileHandles, FullDiskGivesShortCountWithoutError) {
  TestFolder t;
  Handle h = -1;
  ASSERT_EQ(create("BIG.DAT", 0, h), Error::None);
  // A file-size limit makes the host refuse to grow the file, as a full disk does.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process,
  // and isDiskFull counts EFBIG as a full disk.
  struct rlimit old{}, lim{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  lim = old;
  // Only the soft limit is lowered, so the process may raise it again afterwards without
  // privileges.
  lim.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &lim);
  std::string data(3000, 'd');
  uint32_t n = 0;
  // The host takes 1000 of the 3000 bytes and refuses the rest, which ends the loop with a short
  // count. The second write starts at 1000 and gets nothing in, so `n` ends as 0.
  Error e = write(h, data.data(), static_cast<uint32_t>(data.size()), n);
  Error again = write(h, data.data(), 10, n);
  uint32_t n2 = n;
  ::setrlimit(RLIMIT_FSIZE, &old);
  // The limit and the handler hold for the whole process, so both are put back before the checks,
  // which may print.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(e, Error::None);
  EXPECT_EQ(again, Error::None);
  EXPECT_EQ(n2, 0u);
  close(h);
  EXPECT_EQ(std::filesystem::file_size(t.path("big.dat")), 1000u);
}

TEST(FileOps, DeleteAndRename) {
  TestFolder t;
  t.file("a.txt", "A");
  t.file("ro.txt");
  t.file("sub/in.txt");
  t.file("Long name.txt", "L");
  ::chmod(t.path("ro.txt").c_str(), 0444);
  struct Case {
    const char* from;
    const char* to;
    Error err;
  };
  // The rows run in order on one folder, and later ones build on earlier ones: A.TXT becomes
  // B.TXT, moves into SUB, and goes along when SUB becomes FOLDER. Reordering them changes the
  // expected errors.
  const Case renames[] = {
      {"A.TXT", "B.TXT", Error::None},
      {"B.TXT", "SUB\\B.TXT", Error::None},  // moves within the drive
      {"MISSING.TXT", "X.TXT", Error::FileNotFound},
      {"RO.TXT", "SUB\\IN.TXT", Error::AccessDenied},  // target taken
      {"SUB", "FOLDER", Error::None},
      {"LON~GS8P.TXT", "SHORT.TXT", Error::None},
      {"FOLDER", "FOLDER\\INNER", Error::AccessDenied},
      {"FOLDER\\B.TXT", "NOWHERE\\B.TXT", Error::PathNotFound},
  };
  for (const auto& r : renames) EXPECT_EQ(rename(r.from, r.to), r.err) << r.from << " -> " << r.to;
  EXPECT_EQ(t.read("folder/b.txt"), "A");
  EXPECT_EQ(t.read("short.txt"), "L");

  EXPECT_EQ(deleteFile("RO.TXT"), Error::AccessDenied);
  EXPECT_TRUE(t.exists("ro.txt"));
  EXPECT_EQ(deleteFile("FOLDER"), Error::AccessDenied);
  EXPECT_EQ(deleteFile("NONE.TXT"), Error::FileNotFound);
  EXPECT_EQ(deleteFile("FOLDER\\B.TXT"), Error::None);
  EXPECT_FALSE(t.exists("folder/b.txt"));
}

TEST(FileOps, RenameAcrossDrives) {
  TestFolder t;
  t.file("c/a.txt");
  t.dir("e");
  // Both drives lie inside one host folder, where a plain host rename could succeed. The refusal
  // must come from comparing the DOS drives.
  t.mount("C=" + t.path("c") + ";E=" + t.path("e"));
  EXPECT_EQ(rename("C:\\A.TXT", "E:\\A.TXT"), Error::NotSameDevice);
  EXPECT_TRUE(t.exists("c/a.txt"));
}

TEST(Directories, MakeAndRemove) {
  TestFolder t;
  t.file("full/x.txt");
  t.file("file.txt");
  ASSERT_EQ(makeDirectory("NEWDIR"), Error::None);
  EXPECT_TRUE(std::filesystem::is_directory(t.path("newdir")));
  struct Case {
    const char* path;
    Error make, remove;
  };
  // Each row is first made, then removed. NEWDIR already exists from above, so making it fails and
  // removing it works.
  const Case cases[] = {
      {"NEWDIR", Error::AccessDenied, Error::None},
      {"FULL", Error::AccessDenied, Error::AccessDenied},  // only an empty one goes
      {"FILE.TXT", Error::AccessDenied, Error::PathNotFound},
      {"NO\\SUCH", Error::PathNotFound, Error::PathNotFound},
      {"C:\\", Error::AccessDenied, Error::AccessDenied},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(makeDirectory(c.path), c.make) << c.path;
    EXPECT_EQ(removeDirectory(c.path), c.remove) << c.path;
  }
  ASSERT_EQ(makeDirectory("HERE"), Error::None);
  ASSERT_EQ(changeDirectory("HERE"), Error::None);
  EXPECT_EQ(removeDirectory("C:\\HERE"), Error::RemoveCurrentDirectory);
  EXPECT_EQ(rename("C:\\HERE", "C:\\THERE"), Error::AccessDenied);
  // The current directory can be neither removed nor renamed, so the test steps back to the root
  // before HERE can go.
  ASSERT_EQ(changeDirectory("\\"), Error::None);
  EXPECT_EQ(removeDirectory("C:\\HERE"), Error::None);
  // A directory whose path would pass 63 characters is not made.
  std::string deep = "C:";
  // Each part adds 9 characters with its backslash, so seven make 63 without the drive, just
  // within the limit, and the eighth would make 72. Each pass also creates the parent the next one
  // needs.
  for (int i = 0; i < 7; ++i) {
    deep += "\\DIRNAME" + std::to_string(i);
    EXPECT_EQ(makeDirectory(deep), Error::None) << deep;
  }
  EXPECT_EQ(makeDirectory(deep + "\\DIRNAME7"), Error::PathNotFound);
}

}  // namespace
}  // namespace dos
