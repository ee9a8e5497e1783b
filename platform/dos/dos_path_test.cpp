// Tests of DOS path parsing, resolution to host paths and back, and the drive state.
#include "platform/dos/dos_path.h"

#include <gtest/gtest.h>

#include "platform/dos/drives.h"
#include "platform/dos/test_folder.h"

namespace dos {
namespace {

// The names in the table need not exist on the host, since fullPath looks none of them up.
// Relative cases start from \WORK\SUB, the directory set here.
TEST(DosPath, FullPathTable) {
  TestFolder t;
  t.dir("e");
  t.mount("C=" + t.root() + ";E=" + t.path("e"));
  ASSERT_EQ(makeDirectory("C:\\WORK"), Error::None);
  ASSERT_EQ(makeDirectory("C:\\WORK\\SUB"), Error::None);
  ASSERT_EQ(changeDirectory("C:\\WORK\\SUB"), Error::None);
  struct Case {
    const char* in;
    Error err;
    const char* out;
  };
  // The nine-folder path has 9 x 8 letters, 8 separators and 3 characters for "C:\", so 83 in all,
  // over kMaxPath of 79. A refused name is FileNotFound in the last place and PathNotFound before
  // it.
  const Case cases[] = {
      {"file.txt", Error::None, "C:\\WORK\\SUB\\FILE.TXT"},
      {"..\\x", Error::None, "C:\\WORK\\X"},
      {"..\\..\\..\\..\\x", Error::None, "C:\\X"},  // ".." stops at the root
      {"\\a/b\\.\\c", Error::None, "C:\\A\\B\\C"},
      {"c:", Error::None, "C:\\WORK\\SUB"},
      {"C:\\", Error::None, "C:\\"},
      {"E:name", Error::None, "E:\\NAME"},
      {"C:\\LONGFILENAME.HTML", Error::None, "C:\\LONGFILE.HTM"},  // cut silently to 8.3
      {"C:\\DIR\\", Error::None, "C:\\DIR"},
      {"C:\\*.*", Error::None, "C:\\*.*"},
      {"Q:\\X", Error::InvalidDrive, ""},
      {"1:\\X", Error::InvalidDrive, ""},
      {"C:\\A.B.C", Error::FileNotFound, ""},
      {"C:\\BAD|NAME", Error::FileNotFound, ""},
      {"C:\\A B", Error::FileNotFound, ""},
      {"C:\\A\xFF", Error::FileNotFound, ""},
      {"C:\\X*\\Y", Error::PathNotFound, ""},
      {"C:\\A\\\\B", Error::PathNotFound, ""},
      {"", Error::PathNotFound, ""},
      {"C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\IIIIIIII", Error::PathNotFound, ""},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(fullPath(c.in, out), c.err) << c.in;
    if (c.err == Error::None) {
      EXPECT_EQ(out, c.out) << c.in;
    }
  }
}

TEST(DosPath, ResolutionThroughAliases) {
  TestFolder t;
  t.file("Program Files/My App/settings.ini", "s");
  t.file("readme.txt", "lower");
  t.file("README.TXT", "upper");
  t.file("docs/Report.Doc", "r");
  struct Case {
    const char* dos;
    Error err;
    const char* host;  // relative to the drive's folder
  };
  // README.TXT succeeds although no entry answers to it, because hostPath does not look at
  // `exists`. "Program Files" fails on its space in canonicalName, before the host folder is read.
  const Case cases[] = {
      {"C:\\PRO~R68T\\MYA~ODO3\\SETTINGS.INI", Error::None, "Program Files/My App/settings.ini"},
      {"c:\\pro~r68t\\mya~odo3\\settings.ini", Error::None, "Program Files/My App/settings.ini"},
      // Case twins: neither is README.TXT while both are there.
      {"C:\\REA~I4CG.TXT", Error::None, "README.TXT"},
      {"C:\\REA~LNV8.TXT", Error::None, "readme.txt"},
      {"C:\\README.TXT", Error::None, "readme.txt"},  // missing: named as DOS would create it
      {"C:\\DOCS\\REPORT.DOC", Error::None, "docs/Report.Doc"},
      {"C:\\DOCS\\NEW.TXT", Error::None, "docs/new.txt"},  // missing: named as DOS would create it
      {"C:\\NODIR\\NEW.TXT", Error::PathNotFound, ""},
      {"C:\\REA~I4CG.TXT\\X", Error::PathNotFound, ""},  // a file is no directory
      {"C:\\Program Files\\x", Error::PathNotFound, ""},
  };
  for (const auto& c : cases) {
    std::string host;
    EXPECT_EQ(hostPath(c.dos, host), c.err) << c.dos;
    if (c.err == Error::None) {
      EXPECT_EQ(host, t.path(c.host)) << c.dos;
    }
  }
}

TEST(DosPath, HostPathBackToDosOnTheLongestPrefix) {
  TestFolder t;
  t.file("home/Long Name/f.txt");
  t.mount("C=" + t.root() + ";H=" + t.path("home"));
  // Both C and H hold this file; H wins because its root is longer.
  EXPECT_EQ(dosPathOfHost(t.path("home/Long Name/f.txt")), "H:\\LON~VNAG\\F.TXT");
  EXPECT_EQ(dosPathOfHost(t.path("home")), "H:\\");
  // The dots are taken out before the drives are compared, so the detour through home/.. ends in
  // the same folder.
  EXPECT_EQ(dosPathOfHost(t.root() + "/./home/../home/Long Name"), "H:\\LON~VNAG");
  // The first pass finds no table entry, and realpath fails for a missing file, so the second pass
  // does not run.
  EXPECT_EQ(dosPathOfHost(t.path("home/missing")), std::nullopt);
  // A drive mapped through a link still claims the real folder, and the other way round.
  std::filesystem::create_directory_symlink(t.path("home"), t.path("link"));
  // This replaces the whole map; with H still there the first pass would answer H. The real folder
  // does not lie under the text of the link, so L is found only once the roots are resolved too.
  t.mount("L=" + t.path("link"));
  EXPECT_EQ(dosPathOfHost(t.path("home/Long Name")), "L:\\LON~VNAG");
  t.mount("H=" + t.path("home"));
  // Now the root is real and the argument goes through the link: realpath turns link into home,
  // which H holds.
  EXPECT_EQ(dosPathOfHost(t.path("link/Long Name/f.txt")), "H:\\LON~VNAG\\F.TXT");
  EXPECT_EQ(dosPathOfHost("/definitely/not/mapped"), std::nullopt);
}

TEST(DosPath, CurrentDirectoryPerDrive) {
  TestFolder t;
  t.dir("c/one");
  t.dir("d/two");
  t.mount("C=" + t.path("c") + ";D=" + t.path("d"));
  // Drives count from 0 for A, so 2 is C, 3 is D and 5 is F; -1 below asks for the current drive.
  ASSERT_EQ(selectDrive(2), Error::None);
  ASSERT_EQ(changeDirectory("ONE"), Error::None);
  ASSERT_EQ(changeDirectory("D:\\TWO"), Error::None);  // D's directory; C stays current
  std::string dir;
  EXPECT_EQ(currentDrive(), 2);
  ASSERT_EQ(currentDirectory(-1, dir), Error::None);
  EXPECT_EQ(dir, "ONE");
  ASSERT_EQ(currentDirectory(3, dir), Error::None);
  EXPECT_EQ(dir, "TWO");
  std::string full;
  // D's own directory is used although C is the current drive.
  ASSERT_EQ(fullPath("D:X", full), Error::None);
  EXPECT_EQ(full, "D:\\TWO\\X");
  EXPECT_EQ(changeDirectory("NOWHERE"), Error::PathNotFound);
  EXPECT_EQ(changeDirectory("C:\\ONE\\..\\ONE"), Error::None);
  EXPECT_EQ(selectDrive(5), Error::InvalidDrive);
  EXPECT_EQ(currentDrive(), 2);
  EXPECT_EQ(currentDirectory(5, dir), Error::InvalidDrive);
}

TEST(DosPath, InvalidDriveVersusNotReady) {
  TestFolder t;
  // The folder for G is not created, so drive 6 is mapped but not ready, while drive 7 has no
  // mapping at all.
  t.mount("C=" + t.root() + ";G=" + t.path("gone"));
  EXPECT_EQ(driveStatus(2), Error::None);
  EXPECT_EQ(driveStatus(6), Error::NotReady);
  EXPECT_EQ(driveStatus(7), Error::InvalidDrive);
  EXPECT_TRUE(driveMapped(6));
  EXPECT_FALSE(driveMapped(7));
  // A mapped drive can be selected even when it is not ready; using it then fails.
  EXPECT_EQ(selectDrive(6), Error::None);
  EXPECT_EQ(currentDrive(), 6);
  uint8_t attr = 0;
  EXPECT_EQ(getAttributes("X.TXT", attr), Error::NotReady);
}

TEST(DosPath, StartsInTheHostFolderOrAsDeepAsDosAllows) {
  TestFolder t;
  // Eight names of 7 characters and 7 separators make 63, which is kMaxDirectory. The ninth would
  // make 71, so the start directory ends at folder8.
  std::string deep = "folder1/folder2/folder3/folder4/folder5/folder6/folder7/folder8/folder9";
  t.dir(deep);
  auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(t.path("folder1/folder2"));
  resetForTests();
  std::string dir;
  currentDirectory(-1, dir);
  EXPECT_EQ(dir, "FOLDER1\\FOLDER2");
  std::filesystem::current_path(t.path(deep));
  resetForTests();
  currentDirectory(-1, dir);
  // Restored before the check, because the working directory belongs to the whole process and
  // later tests would otherwise start in this folder.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(dir, "FOLDER1\\FOLDER2\\FOLDER3\\FOLDER4\\FOLDER5\\FOLDER6\\FOLDER7\\FOLDER8");  // 63 characters
  EXPECT_EQ(currentDrive(), 2);
}

TEST(DosPath, DriveMapParsing) {
  // The lower-case c names drive C too, and the last entry for C wins. "bad" has no "=" and F no
  // path, so both are dropped. The trailing slash goes from /media/usb/ but D keeps its "/", and
  // Z's relative path is joined to the second argument.
  auto m = parseDriveMap("c=/home/ann;D=/;E=/media/usb/;bad;F=;Z=rel/dir;C=/other", "/cwd");
  std::vector<std::pair<int, std::string>> want = {{2, "/other"}, {3, "/"}, {4, "/media/usb"}, {25, "/cwd/rel/dir"}};
  EXPECT_EQ(m, want);
}

TEST(DosPath, DefaultDrivesAreHomeAndRoot) {
  TestFolder t;
  ::unsetenv("DOS_DRIVES");
  std::string home = ::getenv("HOME") ? ::getenv("HOME") : "/";
  // Must follow the removal of DOS_DRIVES, so that the drive state is built again without it.
  resetForTests();
  std::string host;
  ASSERT_EQ(hostPath("D:\\", host), Error::None);
  EXPECT_EQ(host, "/");
  ASSERT_EQ(hostPath("C:\\", host), Error::None);
  EXPECT_EQ(host, normalizeHostPath(home));
}

TEST(DosPath, DevicesAnywhere) {
  TestFolder t;
  t.dir("sub");
  std::string host;
  ASSERT_EQ(hostPath("C:\\SUB\\NUL", host), Error::None);
  EXPECT_EQ(host, "/dev/null");
  // The extension plays no part, and without a folder the name is taken in the current directory.
  ASSERT_EQ(hostPath("nul.txt", host), Error::None);
  EXPECT_EQ(host, "/dev/null");
  uint8_t attr = 0;
  EXPECT_EQ(getAttributes("C:\\SUB\\NUL", attr), Error::None);  // the "dir\NUL exists" test
  // The folder is read before the name is tested for a device, so NUL is found in SUB but not in a
  // missing folder.
  EXPECT_EQ(getAttributes("C:\\NOSUCH\\NUL", attr), Error::PathNotFound);
}

}  // namespace
}  // namespace dos
