// Tests of deleting into the host's trash and bringing files back, on real folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <optional>

#include "platform/dos/clock.h"
#include "platform/dos/dos.h"
#include "platform/dos/test_folder.h"
#include "platform/dos/trash.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// Deletes, lists and undeletes files through the DOS calls on real host folders, then checks both
// the DOS results and what the trash holds on disk. The fixture fixes the clock and the trash
// setting, so a record can be compared as whole text. Tests that need a second file system declare
// a folder as its top and mount it as E:. The clock, environment and file system tops are shared
// by the whole process, so each test starts from SetUp and is undone by TearDown.
const std::string kUid = std::to_string(::getuid());

// Trash on (whatever the test run says), XDG_DATA_HOME in the folder and the clock
// standing still at a known moment.
class Trash : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before unsetenv, since the pointer from getenv need not survive a
    // change of the environment.
    if (const char* old = std::getenv("DOS_TRASH")) oldTrash_ = old;
    ::unsetenv("DOS_TRASH");
    setClock("2026-03-04 05:06:07");
  }
  // The environment and both test hooks outlive the fixture, so a setting left here would reach
  // the next test. An unset DOS_TRASH is unset again, not set to an empty text.
  void TearDown() override {
    if (oldTrash_) ::setenv("DOS_TRASH", oldTrash_->c_str(), 1);
    else ::unsetenv("DOS_TRASH");
    ::unsetenv("DOS_CLOCK");
    setMonotonicClockForTests(nullptr);
    setFileSystemTopsForTests({});
  }
  // Can be called again within a test to move to a later day; the monotonic clock stays at 0, so
  // no seconds creep into the deletion times.
  void setClock(const char* when) {
    ::setenv("DOS_CLOCK", when, 1);
    setMonotonicClockForTests([] { return int64_t(0); });
  }
  // A file made through DOS with the given attributes and date.
  void makeFile(const std::string& path, const std::string& content, uint8_t attr = 0) {
    // A failed ASSERT in this helper ends only the helper; the calling test runs on and fails at
    // its own checks.
    Handle h = -1;
    ASSERT_EQ(create(path, 0, h), Error::None) << path;
    uint32_t done = 0;
    ASSERT_EQ(write(h, content.data(), uint32_t(content.size()), done), Error::None);
    // A date far from the fixture's clock, so a listing that mixed up the file's own date and its
    // deletion date would show.
    ASSERT_EQ(setFileTime(h, packDate(1994, 7, 4), packTime(8, 15, 30)), Error::None);
    ASSERT_EQ(close(h), Error::None);
    // Attributes go on after the content and date are written and the handle is closed, so
    // kReadOnly cannot get in the way of them.
    if (attr) {
      ASSERT_EQ(setAttributes(path, attr), Error::None);
    }
  }
  std::string homeTrash() const { return folder_.trash(); }
  // Gives an empty string when the attribute is missing or longer than the buffer. getxattr adds
  // no ending zero, so the text is cut by the returned length.
  static std::string xattrOf(const std::string& host) {
    char buf[64];
    ssize_t n = ::getxattr(host.c_str(), "user.DOSATTRIB", buf, sizeof buf);
    return n < 0 ? std::string() : std::string(buf, size_t(n));
  }
  // A missing file reads as an empty string, so checks need content that is not empty.
  static std::string readHost(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A folder that cannot be opened counts as 0 entries, so a check for 0 also passes when the
  // trash was never created.
  static size_t entriesIn(const std::string& dir) {
    std::error_code ec;
    size_t n = 0;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); ++it) ++n;
    return n;
  }
  // Searches with kHidden and kSystem because a DOS search leaves such files out unless asked;
  // without them a hidden file would look deleted.
  bool dosSees(const std::string& path) {
    FindData fd;
    return findFirst(path, kHidden | kSystem, fd) == Error::None;
  }

  TestFolder folder_;
  // Empty when DOS_TRASH was not set before the test.
  std::optional<std::string> oldTrash_;
};

// Each path goes to text and back. A space becomes %20 and the percent sign itself %25, so
// decoding stays unambiguous; the two UTF-8 bytes of the accented letter are escaped one by one,
// while slashes and - _ . ~ stay as they are.
TEST(TrashInfo, RecordsPathAndDateAsTheDesktopReadsThem) {
  struct Case {
    const char* path;
    const char* encoded;
  } cases[] = {
      {"/home/ann/report.txt", "/home/ann/report.txt"},
      {"/home/ann/My file 100%.txt", "/home/ann/My%20file%20100%25.txt"},
      {"/tmp/caf\xC3\xA9#1;x", "/tmp/caf%C3%A9%231%3Bx"},
      {"/tmp/a-b_c.d~e", "/tmp/a-b_c.d~e"},
  };
  struct tm tm{};
  // struct tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 24;
  tm.tm_hour = 23;
  tm.tm_min = 5;
  tm.tm_sec = 9;
  // Lets mktime find out whether summer time applies. The record holds local time, so the expected
  // text is the same in every time zone.
  tm.tm_isdst = -1;
  const time_t when = ::mktime(&tm);
  for (const Case& c : cases) {
    const std::string text = formatTrashInfo(c.path, when);
    EXPECT_EQ(text, std::string("[Trash Info]\nPath=") + c.encoded + "\nDeletionDate=2026-12-24T23:05:09\n");
    std::string path;
    time_t deleted = 0;
    ASSERT_TRUE(parseTrashInfo(text, path, deleted)) << c.path;
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(deleted, when);
  }
  // What other programs write: comments, CR LF, lower-case escapes, keys in another order.
  std::string path;
  time_t deleted = 0;
  EXPECT_TRUE(parseTrashInfo("# by hand\r\n[Trash Info]\r\nDeletionDate=2026-12-24T23:05:09\r\nPath=a%2fb%20c\r\n", path, deleted));
  // The parser only decodes: a relative path comes back relative, and making it absolute is left
  // to the caller.
  EXPECT_EQ(path, "a/b c");
  EXPECT_EQ(deleted, when);
  // A wrong header, no header and a missing Path each make the text no trash record.
  EXPECT_FALSE(parseTrashInfo("[Other]\nPath=/x\n", path, deleted));
  EXPECT_FALSE(parseTrashInfo("Path=/x\n", path, deleted));
  EXPECT_FALSE(parseTrashInfo("[Trash Info]\nDeletionDate=2026-12-24T23:05:09\n", path, deleted));
}

// Follows one file all the way round, with its content, attributes and date checked in the trash,
// in the listing and after the return.
TEST_F(Trash, DeleteKeepsTheFileInTheHomeTrashAndUndeleteBringsItBack) {
  makeFile("C:\\REPORT.TXT", "quarterly", kHidden | kArchive);
  ASSERT_EQ(deleteFile("C:\\REPORT.TXT"), Error::None);
  EXPECT_FALSE(folder_.exists("report.txt"));
  EXPECT_FALSE(dosSees("C:\\REPORT.TXT"));

  const std::string kept = homeTrash() + "/files/report.txt";
  EXPECT_EQ(readHost(kept), "quarterly");
  // The attributes travel with the file as an extended attribute: kHidden 0x02 and kArchive 0x20
  // give 0x22.
  EXPECT_EQ(xattrOf(kept), "0x22");
  EXPECT_EQ(readHost(homeTrash() + "/info/report.txt.trashinfo"),
            "[Trash Info]\nPath=" + folder_.path("report.txt") + "\nDeletionDate=2026-03-04T05:06:07\n");

  std::vector<TrashedFile> files;
  ASSERT_EQ(listTrash("C:\\*.*", files), Error::None);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, "REPORT.TXT");
  EXPECT_EQ(files[0].size, 9u);
  EXPECT_EQ(files[0].attr, kHidden | kArchive);
  EXPECT_EQ(files[0].date, packDate(1994, 7, 4));
  EXPECT_EQ(files[0].time, packTime(8, 15, 30));
  EXPECT_EQ(files[0].deletedDate, packDate(2026, 3, 4));
  EXPECT_EQ(files[0].deletedTime, packTime(5, 6, 7));

  std::string as;
  ASSERT_EQ(undeleteFile(files[0], as), Error::None);
  EXPECT_EQ(as, "REPORT.TXT");
  EXPECT_EQ(folder_.read("report.txt"), "quarterly");
  uint8_t attr = 0;
  ASSERT_EQ(getAttributes("C:\\REPORT.TXT", attr), Error::None);
  EXPECT_EQ(attr, kHidden | kArchive);
  Handle h = -1;
  ASSERT_EQ(open("C:\\REPORT.TXT", Access::Read, h), Error::None);
  uint16_t date = 0, time = 0;
  ASSERT_EQ(getFileTime(h, date, time), Error::None);
  close(h);
  EXPECT_EQ(date, packDate(1994, 7, 4));
  EXPECT_EQ(time, packTime(8, 15, 30));
  // Both halves must be gone: the kept file is moved out and its record dropped, or the trash
  // would list a file it no longer has.
  EXPECT_EQ(entriesIn(homeTrash() + "/files"), 0u);
  EXPECT_EQ(entriesIn(homeTrash() + "/info"), 0u);
}

// The same name deleted twice is kept twice; the newer comes first and gets its name back,
// the older then comes back under a free one.
TEST_F(Trash, SameNameTwiceAndAClashOnReturn) {
  folder_.dir("sub");
  makeFile("C:\\A.TXT", "older");
  makeFile("C:\\SUB\\A.TXT", "elsewhere");
  makeFile("C:\\BOOK.DOC", "book");
  ASSERT_EQ(deleteFile("C:\\A.TXT"), Error::None);
  ASSERT_EQ(deleteFile("C:\\SUB\\A.TXT"), Error::None);
  ASSERT_EQ(deleteFile("C:\\BOOK.DOC"), Error::None);
  setClock("2026-03-05 09:00:00");
  makeFile("C:\\A.TXT", "newer");
  ASSERT_EQ(deleteFile("C:\\A.TXT"), Error::None);
  // The home trash keeps files from all folders in one files/ folder, so the second a.txt becomes
  // a_2.txt and the third a_3.txt, whichever folder they came from.
  EXPECT_EQ(readHost(homeTrash() + "/files/a_2.txt"), "elsewhere");
  EXPECT_EQ(readHost(homeTrash() + "/files/a_3.txt"), "newer");

  std::vector<TrashedFile> files;
  ASSERT_EQ(listTrash("C:\\*.TXT", files), Error::None);
  // Three files named A.TXT are in the trash, but only two were deleted from the root; the one
  // from SUB is matched by its recorded path and left out.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].deletedDate, packDate(2026, 3, 5));
  EXPECT_EQ(files[1].deletedDate, packDate(2026, 3, 4));
  ASSERT_EQ(listTrash("C:\\B*.*", files), Error::None);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, "BOOK.DOC");

  // listTrash clears its output first, so the list is filled again here after the search for B*.*
  // replaced it.
  ASSERT_EQ(listTrash("C:\\*.TXT", files), Error::None);
  // Takes the first numbered name, so that the older file has to go past it.
  makeFile("C:\\A~1.TXT", "taken");
  std::string as;
  ASSERT_EQ(undeleteFile(files[0], as), Error::None);
  EXPECT_EQ(as, "A.TXT");
  // A.TXT is back by now and A~1.TXT is taken, so undeleteFile tries n = 0, 1 and 2 and settles on
  // A~2.TXT.
  ASSERT_EQ(undeleteFile(files[1], as), Error::None);
  EXPECT_EQ(as, "A~2.TXT");
  EXPECT_EQ(folder_.read("a.txt"), "newer");
  EXPECT_EQ(folder_.read("a~1.txt"), "taken");
  EXPECT_EQ(folder_.read("a~2.txt"), "older");
  EXPECT_TRUE(dosSees("C:\\A~2.TXT"));
  // The two returns must not have touched the record of the file from the other folder.
  ASSERT_EQ(listTrash("C:\\SUB\\*.*", files), Error::None);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, "A.TXT");
}

TEST_F(Trash, OffAndForRealDeleteForGood) {
  struct Case {
    const char* trashSetting;
    // deleteFile also takes a place for the refusal, so lambdas fit it to this one-argument
    // pointer; deleteFileForReal fits as it is.
    Error (*remove)(std::string_view);
  } cases[] = {{"off", [](std::string_view p) { return deleteFile(p); }},
               {"OFF", [](std::string_view p) { return deleteFile(p); }},
               {nullptr, deleteFileForReal}};
  for (const Case& c : cases) {
    // A null setting leaves the trash on, which shows that deleteFileForReal passes it by whatever
    // DOS_TRASH says.
    if (c.trashSetting) ::setenv("DOS_TRASH", c.trashSetting, 1);
    else ::unsetenv("DOS_TRASH");
    makeFile("C:\\GONE.TXT", "x");
    ASSERT_EQ(c.remove("C:\\GONE.TXT"), Error::None);
    EXPECT_FALSE(folder_.exists("gone.txt"));
    EXPECT_EQ(entriesIn(homeTrash() + "/files"), 0u) << (c.trashSetting ? c.trashSetting : "for real");
  }
}

// A drive on another file system keeps its deleted files at that file system's top: in
// the administrator's shared .Trash (sticky) as the user's own folder, else .Trash-UID.
TEST_F(Trash, OtherFileSystemUsesTheTrashAtItsTop) {
  struct Case {
    bool sharedTrash;
    std::string trash;
  } cases[] = {{false, ".Trash-" + kUid}, {true, ".Trash/" + kUid}};
  for (const Case& c : cases) {
    // A top folder for each case, so the .Trash-UID made in the first cannot be found in the
    // second.
    const std::string top = c.sharedTrash ? "usb2" : "usb";
    folder_.dir(top + "/data");
    // The mode is set by chmod because the umask would cut the mode of a new folder; 01777 is full
    // access for everyone plus the sticky bit.
    if (c.sharedTrash) {
      folder_.dir(top + "/.Trash");
      ::chmod(folder_.path(top + "/.Trash").c_str(), 01777);
    }
    // The folder lies on the same real file system as C:, so without this the delete would count
    // as one for the home trash.
    setFileSystemTopsForTests({folder_.path(top)});
    folder_.mount("C=" + folder_.root() + ";E=" + folder_.path(top));
    makeFile("E:\\DATA\\X.TXT", "on the stick", kSystem);
    ASSERT_EQ(deleteFile("E:\\DATA\\X.TXT"), Error::None);
    const std::string trash = folder_.path(top + "/" + c.trash);
    EXPECT_EQ(readHost(trash + "/files/x.txt"), "on the stick") << c.trash;
    EXPECT_EQ(readHost(trash + "/info/x.txt.trashinfo"),
              "[Trash Info]\nPath=" + folder_.path(top + "/data/x.txt") + "\nDeletionDate=2026-03-04T05:06:07\n");
    EXPECT_FALSE(fs::exists(homeTrash())) << "the home trash is on another file system";

    std::vector<TrashedFile> files;
    ASSERT_EQ(listTrash("E:\\DATA\\*.*", files), Error::None);
    ASSERT_EQ(files.size(), 1u);
    std::string as;
    ASSERT_EQ(undeleteFile(files[0], as), Error::None);
    EXPECT_EQ(folder_.read(top + "/data/x.txt"), "on the stick");
    uint8_t attr = 0;
    ASSERT_EQ(getAttributes("E:\\DATA\\X.TXT", attr), Error::None);
    EXPECT_EQ(attr, kSystem);
  }
}

// Where the trash cannot take a file, the delete does nothing and says why; only a delete
// for good then removes it.
TEST_F(Trash, RefusedFileStaysUntilDeletedForGood) {
  // Each case breaks one thing about the trash, and the same delete, refusal and delete for good
  // then run on it.
  struct Case {
    const char* what;
    std::function<void(TestFolder&)> setUp;
    const char* path;
    TrashRefusal why;
  };
  const std::string own = ".Trash-" + kUid;
  const Case cases[] = {
      {"a plain file in place of the trash at the top", [&](TestFolder& t) { t.file("usb/" + own, "not a folder"); },
       "E:\\DATA\\X.TXT", TrashRefusal::NoTrash},
      {"the trash at the top a link to a folder", [&](TestFolder& t) {
         // The link leads to a complete trash with files/ and info/, so being a link is the only
         // ground for refusing it.
         t.dir("elsewhere/files");
         t.dir("elsewhere/info");
         fs::create_directory_symlink(t.path("elsewhere"), t.path("usb/" + own));
       }, "E:\\DATA\\X.TXT", TrashRefusal::NoTrash},
      {"the trash at the top another user's", [&](TestFolder& t) {
         t.dir("usb/" + own + "/files");
         t.dir("usb/" + own + "/info");
         // Giving a folder to another user needs root rights on Linux, so this case depends on the
         // test running with them.
         ASSERT_EQ(::chown(t.path("usb/" + own).c_str(), ::getuid() + 1, ::getgid()), 0);
       }, "E:\\DATA\\X.TXT", TrashRefusal::NoTrash},
      {"its files/ a plain file", [&](TestFolder& t) {
         t.dir("usb/" + own + "/info");
         t.file("usb/" + own + "/files", "");
       }, "E:\\DATA\\X.TXT", TrashRefusal::NoTrash},
      {"the home trash where a file stands", [&](TestFolder& t) {
         // XDG_DATA_HOME names a plain file, so no Trash folder can be made below it; the file
         // deleted is on C:, which uses the home trash.
         t.file("notadir", "");
         ::setenv("XDG_DATA_HOME", t.path("notadir").c_str(), 1);
       }, "C:\\Y.TXT", TrashRefusal::NoTrash},
  };
  for (const Case& c : cases) {
    // A folder of its own for each case, used in place of the fixture's, so one broken trash does
    // not spoil the next case.
    TestFolder t;
    t.dir("usb/data");
    setFileSystemTopsForTests({t.path("usb")});
    t.mount("C=" + t.root() + ";E=" + t.path("usb"));
    c.setUp(t);
    makeFile(c.path, "keep");
    // Starts as None, so the check below proves that deleteFile filled it in.
    TrashRefusal why = TrashRefusal::None;
    EXPECT_EQ(deleteFile(c.path, &why), Error::TrashRefused) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
    EXPECT_TRUE(dosSees(c.path)) << c.what;
    EXPECT_EQ(deleteFileForReal(c.path), Error::None) << c.what;
    EXPECT_FALSE(dosSees(c.path)) << c.what;
  }
}

// No room on the disk for the trash's record (a file size limit stands in for a full disk).
TEST_F(Trash, NoRoomForTheRecordIsADiskFullRefusal) {
  makeFile("C:\\BIG.TXT", "keep me");
  // The trash folders are made beforehand, so writing the record is the first step that can run
  // out of room.
  ASSERT_TRUE(fs::create_directories(homeTrash() + "/info"));
  ASSERT_TRUE(fs::create_directories(homeTrash() + "/files"));
  // Going over the limit raises SIGXFSZ, which ends the process by default; when ignored, the
  // write fails with an errno instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old{}, lim{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  lim = old;
  // Only the soft limit is lowered, so the old one can be put back without special rights. Eight
  // bytes are too few even for the header line "[Trash Info]", which has 12.
  lim.rlim_cur = 8;
  ::setrlimit(RLIMIT_FSIZE, &lim);
  // The limit and the signal handler are put back before any check, since the limit covers every
  // file the process writes, a test log included.
  TrashRefusal why = TrashRefusal::None;
  Error e = deleteFile("C:\\BIG.TXT", &why);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(e, Error::TrashRefused);
  EXPECT_EQ(why, TrashRefusal::DiskFull);
  EXPECT_EQ(folder_.read("big.txt"), "keep me");
  // A record cut short must be removed again, or info/ would keep an entry with no file.
  EXPECT_EQ(entriesIn(homeTrash() + "/info"), 0u);
}

// At the top of a file system UNDELETE reads what DEL writes to and nothing else: the
// user's own .Trash-$UID, or $UID under a shared .Trash only with its sticky bit.
TEST_F(Trash, UndeleteTrustsATopTrashOnDelsTerms) {
  // The trash is built by hand, not by a delete, so every case holds a well-formed file and record
  // and differs only in owner and mode.
  struct Case {
    const char* what;
    std::string trash;  // under usb/
    // 0 means that no chmod is done.
    mode_t sharedMode;  // of usb/.Trash, when the trash is in it
    bool ownedByUser;
    bool listed;
  };
  const Case cases[] = {
      {"own .Trash-$UID", ".Trash-" + kUid, 0, true, true},
      {"another user's .Trash-$UID", ".Trash-" + kUid, 0, false, false},
      {"$UID under a sticky .Trash", ".Trash/" + kUid, 01777, true, true},
      {"$UID under a .Trash without the sticky bit", ".Trash/" + kUid, 0777, true, false},
  };
  for (const Case& c : cases) {
    TestFolder t;
    t.dir("usb/data");
    setFileSystemTopsForTests({t.path("usb")});
    t.mount("C=" + t.root() + ";E=" + t.path("usb"));
    t.file("usb/" + c.trash + "/files/x.txt", "x");
    t.file("usb/" + c.trash + "/info/x.txt.trashinfo",
           "[Trash Info]\nPath=" + t.path("usb/data/x.txt") + "\nDeletionDate=2026-03-04T05:06:07\n");
    if (c.sharedMode) ::chmod(t.path("usb/.Trash").c_str(), c.sharedMode);
    if (!c.ownedByUser) {
      ASSERT_EQ(::chown(t.path("usb/" + c.trash).c_str(), ::getuid() + 1, ::getgid()), 0);
    }
    std::vector<TrashedFile> files;
    ASSERT_EQ(listTrash("E:\\DATA\\*.*", files), Error::None) << c.what;
    // A trash that is passed over is no error: listTrash still returns None, with an empty list.
    EXPECT_EQ(files.size(), c.listed ? 1u : 0u) << c.what;
  }
}

// The read-only attribute gives AccessDenied, not TrashRefused, and nothing reaches the trash.
TEST_F(Trash, ReadOnlyFileIsRefusedAndStays) {
  makeFile("C:\\KEEP.TXT", "k", kReadOnly);
  EXPECT_EQ(deleteFile("C:\\KEEP.TXT"), Error::AccessDenied);
  EXPECT_TRUE(folder_.exists("keep.txt"));
  EXPECT_EQ(entriesIn(homeTrash() + "/files"), 0u);
}

}  // namespace
}  // namespace dos
