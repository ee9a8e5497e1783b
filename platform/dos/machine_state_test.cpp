// The machine state a session's programs share: its file's text, what a program takes at
// its start, what a child is given and what the parent takes back from it.
#include "platform/dos/machine_state.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dos/clock.h"
#include "platform/dos/test_folder.h"

namespace dos {
namespace {

std::string readHost(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeHost(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string currentPath() {
  std::string dir;
  EXPECT_EQ(currentDirectory(-1, dir), Error::None);
  return std::string(1, char('A' + currentDrive())) + ":\\" + dir;
}

class MachineStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.dir("sub/deep");
    t.dir("d/work");
    t.mount("C=" + t.root() + ";D=" + t.path("d"));
  }
  void TearDown() override {
    ::unsetenv("DOS_MACHINE");
    ::unsetenv("DOS_CLOCK");
    setMonotonicClockForTests(nullptr);
  }
  // A host program standing in for a DOS child: it records what it was given in SEEN.TXT
  // and, when `next` is given, leaves that as the session's state.
  void child(const std::string& next = "") {
    std::string script = "#!/bin/sh\ncp \"$DOS_MACHINE\" '" + t.path("seen.txt") + "'\n";
    if (!next.empty()) script += "printf '" + next + "' > \"$DOS_MACHINE\"\n";
    t.file("child.exe", script);
    std::filesystem::permissions(t.path("child.exe"), std::filesystem::perms::owner_all);
    int level = -1;
    ASSERT_EQ(exec("C:\\CHILD.EXE", "", level), Error::None);
    ASSERT_EQ(level, 0);
  }
  TestFolder t;
};

TEST(MachineStateText, ReadsBackWhatItWrites) {
  MachineState m;
  m.drive = 3;
  m.dirs[2] = "VORTALIX\\DOCS";
  m.dirs[3] = "";
  m.clockOffset = -1234567890123;
  m.verify = true;
  std::string text = formatMachineState(m);
  EXPECT_EQ(text, "VORTALIX machine 1\ndrive D\ndir C VORTALIX\\DOCS\ndir D \nclock -1234567890123\nverify on\nbreak off\nend\n");
  auto back = parseMachineState(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->drive, 3);
  EXPECT_EQ(back->dirs[2], "VORTALIX\\DOCS");
  EXPECT_EQ(back->dirs[3], "");
  EXPECT_FALSE(back->dirs[4]);
  EXPECT_EQ(back->clockOffset, -1234567890123);
  EXPECT_TRUE(back->verify);
  EXPECT_FALSE(back->breakCheck);
  EXPECT_FALSE(parseMachineState("VORTALIX machine 1\nverify off\nend\n")->clockOffset) << "no clock line: the host's";
  // The tail of a longer text that a stopped writer did not cut off yet is no part of it.
  back = parseMachineState("VORTALIX machine 1\ndrive C\nend\nSUB\ndir D WORK\nend\n");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->drive, 2);
  EXPECT_FALSE(back->dirs[3]);
}

TEST(MachineStateText, RefusesWhatIsNoMachineState) {
  const char* bad[] = {
      "",
      "some notes of the user\n",
      "VORTALIX machine 2\ndrive C\nend\n",
      "VORTALIX machine 1\ndrive C\n",  // cut short
      "VORTALIX machine 1\ndrive C\nen",
      "VORTALIX machine 1\ndrive c\nend\n",
      "VORTALIX machine 1\ndrive CD\nend\n",
      "VORTALIX machine 1\ndir C ..\\ETC\nend\n",
      "VORTALIX machine 1\ndir C A\\\\B\nend\n",
      "VORTALIX machine 1\ndir C NAMETOOLONG.TXT\nend\n",
      "VORTALIX machine 1\ndir C A/B\nend\n",
      "VORTALIX machine 1\ndir C AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\nend\n",
      "VORTALIX machine 1\nclock 12x\nend\n",
      "VORTALIX machine 1\nverify yes\nend\n",
      "VORTALIX machine 1\ncolour red\nend\n",
  };
  for (const char* text : bad) EXPECT_FALSE(parseMachineState(text)) << text;
}

TEST_F(MachineStateTest, ChildStartsWhereTheParentStandsAndLeavesItWhereItEnded) {
  ASSERT_EQ(changeDirectory("C:\\SUB"), Error::None);
  ASSERT_EQ(changeDirectory("D:\\WORK"), Error::None);
  child("VORTALIX machine 1\\ndrive D\\ndir C SUB\\\\DEEP\\ndir D \\nverify on\\nbreak on\\nend\\n");
  std::string seen = t.read("seen.txt");
  EXPECT_NE(seen.find("drive C\ndir C SUB\ndir D WORK\n"), std::string::npos) << seen;
  EXPECT_EQ(currentPath(), "D:\\");
  std::string dir;
  ASSERT_EQ(currentDirectory(2, dir), Error::None);
  EXPECT_EQ(dir, "SUB\\DEEP");
  EXPECT_TRUE(verifyFlag());
  EXPECT_TRUE(breakFlag());
  // A name DOS resolves now stands in the directory the child left.
  std::string full;
  ASSERT_EQ(fullPath("C:X.TXT", full), Error::None);
  EXPECT_EQ(full, "C:\\SUB\\DEEP\\X.TXT");
}

TEST_F(MachineStateTest, ChildThatLeavesTheStateAloneChangesNothing) {
  ASSERT_EQ(changeDirectory("C:\\SUB\\DEEP"), Error::None);
  child();
  EXPECT_EQ(currentPath(), "C:\\SUB\\DEEP");
  child();
  EXPECT_NE(t.read("seen.txt").find("dir C SUB\\DEEP\n"), std::string::npos);
}

TEST_F(MachineStateTest, FirstProgramsFileGoesWithTheSession) {
  child();
  std::string seen = t.read("seen.txt");
  ASSERT_NE(seen.find("VORTALIX machine 1\n"), std::string::npos);
  // The file the child was given is the parent's own, in the temporary folder.
  std::string variable = machineStateVariable();
  ASSERT_TRUE(variable.starts_with("DOS_MACHINE=/")) << variable;
  std::string file = variable.substr(12);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::getenv("DOS_MACHINE"), nullptr) << "only children are given the name";
  resetForTests();
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(MachineStateTest, ProgramOfASessionStartsFromItsState) {
  std::string file = t.path("machine");
  // The clock line puts the machine on 2001-02-03 while the host stands at 1970-01-04.
  writeHost(file, "VORTALIX machine 1\ndrive D\ndir C SUB\ndir D WORK\nclock 980899200000000000\nend\n");
  ::setenv("DOS_MACHINE", file.c_str(), 1);
  ::setenv("DOS_CLOCK", "2001-02-03 04:05", 1);  // only for a session's first program
  resetForTests();
  setMonotonicClockForTests([] { return int64_t(86400 * 3) * 1'000'000'000 + 7'000'000'000; });
  EXPECT_EQ(currentPath(), "D:\\WORK");
  std::string dir;
  ASSERT_EQ(currentDirectory(2, dir), Error::None);
  EXPECT_EQ(dir, "SUB");
  DateTime n = now();
  EXPECT_EQ(n.year, 2001);
  EXPECT_EQ(n.month, 2);
  EXPECT_EQ(n.day, 3);
  EXPECT_EQ(n.second, 7);
  // Given back to the same file, not to a new one.
  ASSERT_EQ(changeDirectory("D:\\"), Error::None);
  child();
  EXPECT_EQ(machineStateVariable(), "DOS_MACHINE=" + file);
  EXPECT_NE(readHost(file).find("dir D \n"), std::string::npos) << readHost(file);
  resetForTests();
  EXPECT_TRUE(std::filesystem::exists(file)) << "only the session's first program removes it";
}

TEST_F(MachineStateTest, ForeignFileIsNeitherTakenNorOverwritten) {
  std::string file = t.path("notes.txt");
  writeHost(file, "drive Z\nmy notes\n");
  ::setenv("DOS_MACHINE", file.c_str(), 1);
  resetForTests();
  EXPECT_EQ(currentDrive(), 2);
  child();
  EXPECT_EQ(readHost(file), "drive Z\nmy notes\n");
  EXPECT_NE(machineStateVariable(), "DOS_MACHINE=" + file);
  EXPECT_NE(t.read("seen.txt").find("VORTALIX machine 1\n"), std::string::npos);
}

TEST_F(MachineStateTest, SetClockRunsOnInEveryProgram) {
  int64_t host = int64_t(1'700'000'000) * 1'000'000'000;
  setMonotonicClockForTests([&] { return host; });
  ASSERT_TRUE(setDate(1999, 12, 31));
  ASSERT_TRUE(setTime(23, 59, 58, 50));
  host += 1'000'000'000;
  DateTime n = now();
  EXPECT_EQ(n.year, 1999);
  EXPECT_EQ(n.second, 59);
  EXPECT_EQ(n.hundredths, 50);
  // Files DOS writes carry the machine's time.
  Handle h = -1;
  ASSERT_EQ(create("STAMP.TXT", 0, h), Error::None);
  ASSERT_EQ(close(h), Error::None);
  FindData fd;
  ASSERT_EQ(findFirst("STAMP.TXT", 0, fd), Error::None);
  EXPECT_EQ(fd.date, packDate(1999, 12, 31));
  EXPECT_EQ(fd.time, packTime(23, 59, 58));
  // A child that starts later reads the same running clock: the offset travels, not a start.
  child();
  std::string seen = t.read("seen.txt");
  size_t at = seen.find("clock ");
  ASSERT_NE(at, std::string::npos) << seen;
  int64_t offset = std::stoll(seen.substr(at + 6));
  int64_t civil = host + 5'000'000'000 + offset;  // five seconds into the child's life
  EXPECT_EQ(civil / 1'000'000'000 % 60, 4);       // 2000-01-01 00:00:04
  // The child sets the clock a day on; the parent's clock is that from then on.
  child("VORTALIX machine 1\\nclock " + std::to_string(offset + int64_t(86400) * 1'000'000'000) + "\\nend\\n");
  n = now();
  EXPECT_EQ(n.year, 2000);
  EXPECT_EQ(n.month, 1);
  EXPECT_EQ(n.day, 1);
  EXPECT_EQ(n.hour, 23);
  // Dates DOS has no way to hold are refused and change nothing.
  EXPECT_FALSE(setDate(2100, 1, 1));
  EXPECT_FALSE(setDate(2023, 2, 29));
  EXPECT_FALSE(setTime(24, 0, 0, 0));
  EXPECT_EQ(now().day, 1);
}

// Only a regular file of the user's that no one else may write is the session's: a FIFO
// would hang every program at its start, a link or another's file is someone else's.
TEST_F(MachineStateTest, StateIsTakenOnlyFromTheUsersOwnRegularFile) {
  const std::string state = "VORTALIX machine 1\ndrive D\ndir D WORK\nend\n";
  writeHost(t.path("real"), state);
  ::chmod(t.path("real").c_str(), 0600);
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"link", [&](const std::string& p) { std::filesystem::create_symlink(t.path("real"), p); }},
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"open to all",
       [&](const std::string& p) {
         writeHost(p, state);
         ::chmod(p.c_str(), 0666);
       }},
      {"group-writable",
       [&](const std::string& p) {
         writeHost(p, state);
         ::chmod(p.c_str(), 0620);
       }},
      {"another user's",
       [&](const std::string& p) {
         writeHost(p, state);
         ::chmod(p.c_str(), 0644);
         ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
       }},
  };
  for (const Case& c : cases) {
    if (std::string(c.name) == "another user's" && ::geteuid() != 0) continue;  // only root can make one
    std::string file = t.path(std::string("state ") + c.name);
    c.make(file);
    struct stat before{};
    ASSERT_EQ(::lstat(file.c_str(), &before), 0);
    ::setenv("DOS_MACHINE", file.c_str(), 1);
    resetForTests();
    EXPECT_EQ(currentPath(), "C:\\") << c.name;
    child();
    EXPECT_NE(machineStateVariable(), "DOS_MACHINE=" + file) << c.name;
    struct stat after{};
    ASSERT_EQ(::lstat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << c.name << ": written to";
    EXPECT_EQ(after.st_size, before.st_size) << c.name;
  }
  EXPECT_EQ(readHost(t.path("real")), state);
}

TEST_F(MachineStateTest, DirectoryThatIsNotThereLeavesTheDriveAtItsRoot) {
  std::string file = t.path("machine");
  writeHost(file, "VORTALIX machine 1\ndrive C\ndir C NOPE\\DEEPER\ndir D WORK\nend\n");
  ::chmod(file.c_str(), 0600);
  ::setenv("DOS_MACHINE", file.c_str(), 1);
  resetForTests();
  EXPECT_EQ(currentPath(), "C:\\");
  std::string dir;
  ASSERT_EQ(currentDirectory(3, dir), Error::None);
  EXPECT_EQ(dir, "WORK");
  // Left so by a child, too.
  ASSERT_EQ(changeDirectory("C:\\SUB"), Error::None);
  child("VORTALIX machine 1\\ndrive C\\ndir C SUB\\\\GONE\\nend\\n");
  EXPECT_EQ(currentPath(), "C:\\");
  Handle h = -1;
  EXPECT_EQ(create("X.TXT", 0, h), Error::None) << "DOS works where it was left";
  close(h);
}

TEST_F(MachineStateTest, ClockOffsetThatDosCannotShowIsNotTaken) {
  const int64_t year = int64_t(365) * 86400 * 1'000'000'000;
  const int64_t y2023 = int64_t(1'700'000'000) * 1'000'000'000;  // 2023-11-14 on the host
  struct Case {
    int64_t host;
    int64_t offset;
    int year;  // 0: the clock is the host's
  } cases[] = {
      {y2023, 10 * year, 2033},
      {y2023, -30 * year, 1993},
      {y2023, 999'999'999'999'999'999, 2055},  // far, but a date DATE could set
      {y2023 + 70 * year, 20 * year, 0},       // 2113
      {y2023 - 40 * year, -20 * year, 0},      // 1963
  };
  std::time_t t0 = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&t0, &local);
  for (const Case& c : cases) {
    std::string file = t.path("machine");
    writeHost(file, "VORTALIX machine 1\nclock " + std::to_string(c.offset) + "\nend\n");
    ::chmod(file.c_str(), 0600);
    ::setenv("DOS_MACHINE", file.c_str(), 1);
    resetForTests();
    setMonotonicClockForTests([&] { return c.host; });
    EXPECT_EQ(now().year, c.year ? c.year : local.tm_year + 1900) << c.offset;
  }
  // A child's unshowable clock leaves the parent's as it was.
  int64_t host = y2023 + 70 * year;  // 2093: the child's offset would make it 2113
  ::unsetenv("DOS_MACHINE");
  resetForTests();
  setMonotonicClockForTests([&] { return host; });
  ASSERT_TRUE(setDate(1999, 12, 31));
  child("VORTALIX machine 1\\nclock " + std::to_string(20 * year) + "\\nend\\n");
  EXPECT_EQ(now().year, 1999);
}

// Where the temporary folder takes no file, the first program says so once and keeps the
// state to itself; its children run all the same.
class UnsharedMachine : public MachineStateTest {
 protected:
  void SetUp() override {
    MachineStateTest::SetUp();
    if (const char* old = std::getenv("TMPDIR")) oldTmp_ = old;
    std::string script = "#!/bin/sh\necho \"${DOS_MACHINE:-none}\" >> '" + t.path("seen.txt") + "'\n";
    t.file("child.exe", script);
    std::filesystem::permissions(t.path("child.exe"), std::filesystem::perms::owner_all);
  }
  void TearDown() override {
    if (oldTmp_) ::setenv("TMPDIR", oldTmp_->c_str(), 1);
    else ::unsetenv("TMPDIR");
    MachineStateTest::TearDown();
  }
  // Two children; what the console was told.
  std::string runTwice() {
    testing::internal::CaptureStderr();
    int level = -1;
    EXPECT_EQ(exec("C:\\CHILD.EXE", "", level), Error::None);
    EXPECT_EQ(exec("C:\\CHILD.EXE", "", level), Error::None);
    return testing::internal::GetCapturedStderr();
  }
  std::optional<std::string> oldTmp_;
};

TEST_F(UnsharedMachine, MissingTemporaryFolder) {
  std::string tmp = t.path("no such folder");
  ::setenv("TMPDIR", tmp.c_str(), 1);
  ASSERT_EQ(changeDirectory("C:\\SUB"), Error::None);
  std::string told = runTwice();
  EXPECT_EQ(told, "Machine state not shared (" + tmp +
                      ": No such file or directory): what a program changes of drives, directories and the "
                      "clock ends with it\r\n");
  EXPECT_EQ(t.read("seen.txt"), "none\nnone\n");
  EXPECT_EQ(currentPath(), "C:\\SUB");
}

TEST_F(UnsharedMachine, FullTemporaryFolder) {
  std::string tmp = t.path("small");
  std::filesystem::create_directory(tmp);
  if (::mount("tmpfs", tmp.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
  {
    std::ofstream fill(tmp + "/fill", std::ios::binary);
    std::string block(4096, 'x');
    for (int i = 0; i < 64 && fill; ++i) fill.write(block.data(), block.size()) && fill.flush();
  }
  ::setenv("TMPDIR", tmp.c_str(), 1);
  std::string told = runTwice();
  std::vector<std::string> left;
  for (auto& e : std::filesystem::directory_iterator(tmp)) left.push_back(e.path().filename().string());
  ::umount2(tmp.c_str(), MNT_DETACH);
  EXPECT_EQ(told, "Machine state not shared (" + tmp +
                      ": No space left on device): what a program changes of drives, directories and the "
                      "clock ends with it\r\n");
  EXPECT_EQ(t.read("seen.txt"), "none\nnone\n");
  EXPECT_EQ(left, std::vector<std::string>{"fill"}) << "an empty state file was left behind";
}

}  // namespace
}  // namespace dos
