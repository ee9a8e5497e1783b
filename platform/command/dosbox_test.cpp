// DOS programs under DOSBox: the names DOSBox gives long host names, the run batch, and
// tiny DOS programs (made here as bytes) run by the built doscmd with no display.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/command/dosbox_names.h"
#include "platform/command/dosbox_run.h"
#include "platform/command/dosbox_script.h"
#include "platform/run_program/run_program.h"
#include "platform/dos/dos.h"
#include "platform/dos/test_folder.h"

extern char** environ;

namespace command {
namespace {

using run_program::binary;
using run_program::RunResult;
using run_program::TempFolder;

// Short names seen from DOSBox 0.74 (DIR /B and TYPE) for folders read in these orders.
TEST(DosboxNames, AsDosboxGivesThem) {
  struct Case {
    std::vector<std::string> hostOrder, dosbox;
  };
  const Case cases[] = {
      {{"longfilename1.txt", "Long file name.txt", "Long file other.txt", "a.b.c.txt", "x y", "Long folder", "hot+cold"},
       {"LONGFI~1.TXT", "LONGFI~2.TXT", "LONGFI~3.TXT", "A~1.TXT", "XY~1", "LONGFO~1", "HOT+COLD"}},
      // Aliases count by prefix across extensions; a plain name already given takes one.
      {{"readme.txt", "Long file x.doc", "README.TXT", "Long file name.txt"},
       {"README.TXT", "LONGFI~1.DOC", "README~1.TXT", "LONGFI~2.TXT"}},
      {{"n 1.txt", "n 2.txt", "n 3.txt", "n 4.txt", "n 5.txt", "n 6.txt", "n 7.txt", "n 8.txt", "n 9.txt",
        "numbered file 10.txt", "n 11.txt"},
       {"N1~1.TXT", "N2~1.TXT", "N3~1.TXT", "N4~1.TXT", "N5~1.TXT", "N6~1.TXT", "N7~1.TXT", "N8~1.TXT", "N9~1.TXT",
        "NUMBER~1.TXT", "N11~1.TXT"}},
  };
  for (const Case& c : cases) EXPECT_EQ(dosboxShortNames(c.hostOrder), c.dosbox);
  std::vector<std::string> many;
  for (int i = 1; i <= 11; ++i) many.push_back("numbered file " + std::to_string(i) + ".txt");
  std::vector<std::string> names = dosboxShortNames(many);
  EXPECT_EQ(names[8], "NUMBER~9.TXT");
  EXPECT_EQ(names[9], "NUMBE~10.TXT");
  EXPECT_EQ(names[10], "NUMBE~11.TXT");
}

TEST(DosboxScript, ProgramLineCarriesTheTailAsItIs) {
  DosboxJob job;
  job.privateDrive = 'X';
  job.drive = 'D';
  job.directory = "\\LONGFO~1";
  job.program = "D:\\BIN\\TOOL.EXE";
  job.tail = " \"a>b 50%";  // an unclosed quote must not take in the redirections
  job.inputFromFile = job.outputToFile = true;
  job.mounts = {{'C', "/tmp/v/c"}, {'D', "/tmp/v/d"}};
  job.directories = {{'C', "\\A%B"}};
  job.environment = {{"PATH", "D:\\BIN;Z:\\"}, {"RATE", "5%"}};
  std::optional<std::string> batch = runBatch(job);
  ASSERT_TRUE(batch);
  EXPECT_TRUE(batch->starts_with("@ECHO OFF\r\nSET PATH=D:\\BIN;Z:\\\r\nSET RATE=5%%\r\nCD C:\\A%%B\r\nD:\r\nCD \\LONGFO~1\r\n"
                                 ">X:\\OUT <X:\\IN D:\\BIN\\TOOL.EXE \"a>b 50%%\r\n"
                                 "CD >X:\\CWD\r\nD:\r\nCD >>X:\\CWD\r\nC:\r\nCD >>X:\\CWD\r\n"
                                 "IF ERRORLEVEL 255 GOTO E255\r\n"))
      << *batch;
  EXPECT_NE(batch->find("IF ERRORLEVEL 1 GOTO E1\r\nECHO 0>X:\\EL\r\nEXIT\r\n"), std::string::npos);
  EXPECT_NE(batch->find(":E37\r\nECHO 37>X:\\EL\r\nEXIT\r\n"), std::string::npos);
  job.tail = "a\rSET X=1";
  EXPECT_FALSE(runBatch(job)) << "a line break in the tail would add a line";

  EXPECT_NE(dosboxConfig(job).find("[autoexec]\n@echo off\nmount C /tmp/v/c\nmount D /tmp/v/d\nmount X \ncall X:\\RUN.BAT\nexit\n"),
            std::string::npos);
  EXPECT_TRUE(plainHostFolder("/tmp/vortalix-dosbox-Ab_1.x"));
  for (const char* unsafe : {"/tmp/a b", "/tmp/a\nmount", "tmp", "/tmp/\"x", "/tmp/x;y"})
    EXPECT_FALSE(plainHostFolder(unsafe)) << unsafe;
}

TEST(DosboxScript, EnvironmentIsWhatDosboxTakesAsItIs) {
  auto env = dosboxEnvironment({{"HOME", "/root"},
                                {"Path", "C:\\DOS;C:\\BIN"},
                                {"DIRCMD", "/O:N /W"},
                                {"COMSPEC", "C:\\VORTALIX\\DOSCMD"},
                                {"DOS_MACHINE", "x"},
                                {"ARROW", "a>b"},
                                {"UTF", "caf\xC3\xA9"},
                                {"LONG", std::string(130, 'x')},
                                {"TEMP", "C:\\TEMP"}});
  std::vector<std::pair<std::string, std::string>> expected = {
      {"PATH", "C:\\DOS;C:\\BIN;Z:\\"}, {"DIRCMD", "/O:N /W"}, {"TEMP", "C:\\TEMP"}};
  EXPECT_EQ(env, expected);
}

TEST(DosboxRun, WhichProgramsGoToDosbox) {
  struct Case {
    const char* name;
    std::string content;
    bool dosbox;
  };
  const Case cases[] = {
      {"TOOL.EXE", std::string("MZ\x90\x00", 4), true},
      {"TOOL.COM", std::string("MZ\x90\x00", 4), true},  // DOS loads an MZ file whatever its name
      {"EL5.COM", "\xB8\x05\x4C\xCD\x21", true},
      {"HOST.COM", "\x7F" "ELF\x02\x01", false},
      {"SCRIPT.COM", "#!/bin/sh\nexit 3\n", false},
      {"PLAIN.EXE", "touch marker\n", false},  // no MZ header: no DOS program either
      {"EMPTY.COM", "", false},
      {"DATA.BIN", std::string("MZ\x90\x00", 4), false},
  };
  dos::TestFolder folder;
  for (const Case& c : cases) {
    folder.file(c.name, c.content);
    EXPECT_EQ(runsUnderDosbox(std::string("C:\\") + c.name), c.dosbox) << c.name;
  }
  ::setenv("DOS_DOSBOX", "off", 1);
  EXPECT_FALSE(runsUnderDosbox("C:\\TOOL.EXE"));
  ::unsetenv("DOS_DOSBOX");
}

// ---- the built doscmd running DOS programs

struct DosProgram {
  const char* name;
  std::string bytes;
};

const DosProgram kPrograms[] = {
    {"EL5.COM", "\xB8\x05\x4C\xCD\x21"},  // exit with errorlevel 5
    // print "Hello DOS" through DOS
    {"HELLO.COM", std::string("\xB4\x09\xBA\x0C\x01\xCD\x21\xB8\x00\x4C\xCD\x21Hello DOS\r\n$", 24)},
    // write its command tail to standard output
    {"TAIL.COM", std::string("\xBE\x80\x00\x8A\x0C\x30\xED\x46\xB4\x40\xBB\x01\x00\x89\xF2\xCD\x21\xB8\x00\x4C\xCD\x21", 22)},
    // create MADE.TXT holding "made"
    {"MKFILE.COM", std::string("\xB4\x3C\x31\xC9\xBA\x1D\x01\xCD\x21\x93\xB4\x40\xB9\x04\x00\xBA\x26\x01\xCD\x21\xB4"
                               "\x3E\xCD\x21\xB8\x00\x4C\xCD\x21MADE.TXT\0made",
                               42)},
    // open the file its tail names and write its first 128 bytes; errorlevel 2 when it cannot
    {"TYPEARG.COM", std::string("\xBE\x81\x00\xAC\x3C\x20\x74\xFB\x8D\x54\xFF\xAC\x3C\x20\x77\xFB\xC6\x44\xFF\x00\xB8"
                                "\x00\x3D\xCD\x21\x72\x18\x93\xB4\x3F\xB9\x80\x00\xBA\x00\x02\xCD\x21\x91\xBB\x01\x00"
                                "\xB4\x40\xCD\x21\xB8\x00\x4C\xCD\x21\xB8\x02\x4C\xCD\x21",
                                56)},
    // read a character from standard input through DOS and write it
    {"GETCH.COM", std::string("\xB4\x08\xCD\x21\x88\xC2\xB4\x02\xCD\x21\xB8\x00\x4C\xCD\x21", 15)},
    // print a line, then wait for a key through the BIOS
    {"WAITKEY.COM", std::string("\xB4\x09\xBA\x0C\x01\xCD\x21\xB4\x00\xCD\x16\x90Shown first\r\n$", 26)},
    // change directory to the path its tail names (which may be on another drive)
    {"GOCD.COM", std::string("\xBE\x81\x00\xAC\x3C\x20\x74\xFB\x8D\x54\xFF\xAC\x3C\x20\x77\xFB\xC6\x44\xFF\x00\xB4"
                             "\x3B\xCD\x21\xB8\x00\x4C\xCD\x21",
                             29)},
    {"SETD.COM", std::string("\xB4\x0E\xB2\x03\xCD\x21\xB8\x00\x4C\xCD\x21", 11)},  // make D: the current drive
    // change directory to SUB, where no argument points, and create MADE.TXT there
    {"CDMAKE.COM", std::string("\xB4\x3B\xBA\x24\x01\xCD\x21\xB4\x3C\x31\xC9\xBA\x28\x01\xCD\x21\x93\xB4\x40\xB9"
                               "\x04\x00\xBA\x31\x01\xCD\x21\xB4\x3E\xCD\x21\xB8\x00\x4C\xCD\x21SUB\0MADE.TXT\0made",
                               53)},
    // an MZ header, code that creates STARTED (so that a test knows it runs), then a jump to itself
    {"LOOP.EXE", std::string("MZ\x3A\x00\x01\x00\x00\x00\x02\x00\x00\x00\xFF\xFF\x00\x00\x00\x01\x00\x00\x00\x00"
                             "\x00\x00\x1C\x00\x00\x00\x00\x00\x00\x00"
                             "\x0E\x1F\xB4\x3C\x31\xC9\xBA\x12\x00\xCD\x21\x93\xB4\x3E\xCD\x21\xEB\xFESTARTED\0",
                             58)},
};

bool haveDosbox() { return dos::findHostProgram("dosbox").has_value(); }

class DosboxRunTest : public ::testing::Test {
 public:
  void SetUp() override {
    for (const DosProgram& p : kPrograms) folder.write(p.name, p.bytes);
    std::filesystem::create_directory(tmp());
  }
  std::string tmp() const { return folder.path() + "/.tmp"; }
  // doscmd with the folder as drive C:, no display, and its own temporary folder.
  std::vector<std::pair<std::string, std::string>> env(std::vector<std::pair<std::string, std::string>> more = {}) {
    more.insert(more.end(), {{"DOS_DRIVES", "C=" + folder.path()},
                             {"XDG_DATA_HOME", folder.path() + "/.xdg"},
                             {"DISPLAY", ""},
                             {"WAYLAND_DISPLAY", ""},
                             {"TMPDIR", tmp()}});
    return more;
  }
  RunResult doscmd(const std::vector<std::string>& args, std::vector<std::pair<std::string, std::string>> more = {}) {
    return run_program::runProgram(binary("doscmd"), args, env(std::move(more)), folder.path());
  }
  // Nothing of a run is left in the temporary folder.
  void expectCleanedUp() { EXPECT_TRUE(std::filesystem::is_empty(tmp())); }

  TempFolder folder;
};

TEST_F(DosboxRunTest, OffOrMissingSaysSo) {
  RunResult off = doscmd({"/C", "el5"}, {{"DOS_DOSBOX", "off"}});
  EXPECT_EQ(off.output, "Error in EXE file\r\n");
  RunResult missing = doscmd({"/C", "el5"}, {{"PATH", folder.path() + "/nothing"}});
  EXPECT_EQ(missing.output, "This is a DOS program; install dosbox to run it (apt-get install dosbox)\r\n");
  EXPECT_EQ(missing.status, 0);
}

TEST_F(DosboxRunTest, ProgramsInABatchFile) {
  if (!haveDosbox()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox)";
  folder.write("sub/keep.txt", "x");
  folder.write("RUN.BAT",
               "@ECHO OFF\r\n"
               "HELLO > OUT.TXT\r\n"
               "HELLO | FIND /C \"DOS\"\r\n"
               "TAIL /x \"a>b|c\" 50%%\r\n"
               "ECHO.\r\n"
               "MKFILE\r\n"
               "ECHO z| GETCH\r\n"
               "ECHO.\r\n"
               "CDMAKE\r\n"
               "C:\\EL5\r\n"
               "IF ERRORLEVEL 6 ECHO six\r\n"
               "IF ERRORLEVEL 5 ECHO five\r\n");
  RunResult r = doscmd({"RUN.BAT"}, {{"DOS_CLOCK", "1999-03-04 10:00"}});
  EXPECT_EQ(r.output, "1\r\n /x \"a>b|c\" 50%\r\nz\r\nfive\r\n") << r.output;
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(folder.read("out.txt"), "Hello DOS\r\n");  // DOS creates lower-case names
  EXPECT_EQ(folder.read("MADE.TXT"), "made");
  struct stat st{};
  ASSERT_EQ(::stat((folder.path() + "/MADE.TXT").c_str(), &st), 0);
  struct tm local{};
  ::localtime_r(&st.st_mtime, &local);
  EXPECT_EQ(local.tm_year + 1900, 1999) << "the DOS clock dates what the program writes";
  ASSERT_EQ(::stat((folder.path() + "/sub/MADE.TXT").c_str(), &st), 0);
  ::localtime_r(&st.st_mtime, &local);
  EXPECT_EQ(local.tm_year + 1900, 1999) << "and so it does where the program went";
  expectCleanedUp();
}

TEST_F(DosboxRunTest, LongNamesReachTheProgramAsDosboxNamesThem) {
  if (!haveDosbox()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox)";
  // Rivals for DOSBox's LONGFI~n, so that its number for the file depends on the folder.
  for (const char* rival : {"Long file alpha.txt", "longfilename1.txt", "Long file zulu.txt"})
    folder.write(rival, "rival\r\n");
  folder.write("Long file name.txt", "the long one\r\n");
  folder.write("Some long folder/Inner long name.txt", "inner\r\n");
  folder.write("Some long folder/Inner long rival.txt", "rival\r\n");
  // Our names for them, from the layer.
  ::setenv("DOS_DRIVES", ("C=" + folder.path()).c_str(), 1);
  dos::resetForTests();
  auto file = dos::dosPathOfHost(folder.path() + "/Long file name.txt");
  auto inner = dos::dosPathOfHost(folder.path() + "/Some long folder/Inner long name.txt");
  ::unsetenv("DOS_DRIVES");
  dos::resetForTests();
  ASSERT_TRUE(file && inner);
  std::string innerName = inner->substr(inner->rfind('\\') + 1);
  std::string innerFolder = inner->substr(0, inner->rfind('\\'));
  folder.write("RUN.BAT", "@ECHO OFF\r\nTYPEARG %1\r\nCD " + innerFolder + "\r\nC:\\TYPEARG " + innerName +
                              "\r\nC:\\TYPEARG ..\\" + file->substr(3) + "\r\n");
  RunResult r = doscmd({"RUN.BAT", file->substr(3)});
  EXPECT_EQ(r.output, "the long one\r\ninner\r\nthe long one\r\n") << r.output;
  EXPECT_EQ(r.status, 0);
}

TEST_F(DosboxRunTest, NoDisplayKeyWaitEndsAfterTheQuietTime) {
  if (!haveDosbox()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox)";
  folder.write("RUN.BAT", "@ECHO OFF\r\nEL5\r\nWAITKEY\r\nECHO after\r\nIF ERRORLEVEL 1 ECHO not ended\r\n");
  RunResult r = doscmd({"RUN.BAT"}, {{"DOS_DOSBOX_QUIET", "1"}});
  EXPECT_EQ(r.output,
            "Shown first\r\n"
            "No display: the DOS program showed nothing for 1 seconds (it may wait for a key) and was ended\r\n"
            "after\r\n")
      << r.output;
  expectCleanedUp();
}

// doscmd /C LINE started in a process group of its own, its output into output.txt; waits
// until the program (LOOP) has made STARTED, and so runs. -1, after a failure, when it
// does not within a minute.
pid_t startWhileDosboxRuns(DosboxRunTest& t, const std::string& line) {
  std::string started = t.folder.path() + "/STARTED";
  std::filesystem::remove(started);
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  for (const auto& [n, v] : t.env()) envStore.push_back(n + "=" + v);
  std::vector<char*> envp;
  for (auto& s : envStore) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string program = binary("doscmd");
  std::string c = "/C", commandLine = line;
  char* argv[] = {program.data(), c.data(), commandLine.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, t.folder.path().c_str());
  std::string output = t.folder.path() + "/output.txt";
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // A process group of its own, which a terminal's Ctrl+C reaches as a whole.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), &actions, &attr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (pid <= 0) {
    ADD_FAILURE() << "doscmd could not be started";
    return -1;
  }
  // Polled, not slept on: a loaded machine may take long to start DOSBox, a fast one does not.
  for (int i = 0; i < 6000; ++i) {
    if (std::filesystem::exists(started)) return pid;
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      ADD_FAILURE() << "doscmd ended before " << line << " had started: " << t.folder.read("output.txt");
      return -1;
    }
    ::usleep(10000);
  }
  ::kill(-pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ADD_FAILURE() << line << " had not started under DOSBox after 60 s";
  return -1;
}

// Waits up to 10 s for it to end; false when it had not (it is then killed).
bool ended(pid_t pid, int& status) {
  pid_t done = 0;
  for (int i = 0; i < 1000 && done == 0; ++i) {
    done = ::waitpid(pid, &status, WNOHANG);
    if (done == 0) ::usleep(10000);
  }
  if (done == 0) ::kill(pid, SIGKILL), ::waitpid(pid, &status, 0);
  return done == pid;
}

TEST_F(DosboxRunTest, CtrlCEndsIt) {
  if (!haveDosbox()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox)";
  pid_t pid = startWhileDosboxRuns(*this, "loop");
  ASSERT_GT(pid, 0);
  ::kill(-pid, SIGINT);
  int status = 0;
  EXPECT_TRUE(ended(pid, status)) << "doscmd still waits for the program after Ctrl+C";
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(folder.read("output.txt"), "");
  expectCleanedUp();
}

TEST_F(DosboxRunTest, EndingSignalsTakeTheRunsFolderWithThem) {
  if (!haveDosbox()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox)";
  for (int sig : {SIGTERM, SIGHUP}) {
    pid_t pid = startWhileDosboxRuns(*this, "loop");
    ASSERT_GT(pid, 0);
    ::kill(pid, sig);
    int status = 0;
    EXPECT_TRUE(ended(pid, status)) << "doscmd still waits for the program after signal " << sig;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
    expectCleanedUp();
  }
}

// A program's change of drive and directory stays after it, as on a PC, in our names.
TEST_F(DosboxRunTest, DriveAndDirectoryStayWhereTheProgramLeftThem) {
  if (!haveDosbox()) GTEST_SKIP() << "dosbox is not installed (apt-get install dosbox)";
  folder.write("Some long folder/Inner long folder/x.txt", "x");
  folder.write("Some long rival/x.txt", "x");  // a rival for DOSBox's SOMELO~n
  folder.write(".d/Sub folder/x.txt", "x");
  ::setenv("DOS_DRIVES", ("C=" + folder.path() + ";D=" + folder.path() + "/.d").c_str(), 1);
  dos::resetForTests();
  auto inner = dos::dosPathOfHost(folder.path() + "/Some long folder/Inner long folder");
  auto sub = dos::dosPathOfHost(folder.path() + "/.d/Sub folder");
  ::unsetenv("DOS_DRIVES");
  dos::resetForTests();
  ASSERT_TRUE(inner && sub);
  folder.write("RUN.BAT", "@ECHO OFF\r\nGOCD " + inner->substr(2) + "\r\nCD\r\nC:\\GOCD " + *sub +
                              "\r\nC:\\SETD\r\nCD\r\nC:\r\nCD\r\nC:\\EL5\r\n");
  RunResult r = doscmd({"C:\\RUN.BAT"}, {{"DOS_DRIVES", "C=" + folder.path() + ";D=" + folder.path() + "/.d"}});
  EXPECT_EQ(r.output, *inner + "\r\n" + *sub + "\r\n" + *inner + "\r\n") << r.output;
  EXPECT_EQ(r.status, 5) << "the errorlevel is the program's, not that of what recorded where it stood";
}

}  // namespace
}  // namespace command
