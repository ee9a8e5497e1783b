// Tests of program execution and of the DOS environment.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/dos/dos.h"
#include "platform/dos/test_folder.h"

namespace dos {
namespace {

// A host program standing in for a DOS one: records its arguments, where it ran and one
// variable, then exits with the status given in EXIT_WITH.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "out=\"$(dirname \"$0\")/record.txt\"\n"
    ": > \"$out\"\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
    "printf 'cwd=%s\\n' \"$(pwd)\" >> \"$out\"\n"
    "printf 'var=%s\\n' \"$ZEPH_TEST\" >> \"$out\"\n"
    "exit ${EXIT_WITH:-0}\n";

// Runs a small shell script as if it were a DOS program and checks what reached it: arguments,
// working directory, environment and exit status. The fixture installs the script under bin, and
// the script writes record.txt beside itself, which record() reads back after exec returns. Since
// setEnv changes the real process environment, set-up and teardown clear the test variables and
// put COMSPEC back. Later tests need no child process and check tail splitting, the environment
// functions and the program path directly.
class Exec : public ::testing::Test {
 protected:
  TestFolder t;
  // Stays empty when COMSPEC was not set, so that TearDown removes it instead of leaving a test's
  // value.
  std::optional<std::string> comspec;
  void SetUp() override {
    if (const char* c = ::getenv("COMSPEC")) comspec = c;
    ::unsetenv("ZEPH_TEST");
    ::unsetenv("EXIT_WITH");
    t.file("bin/rec", kRecorder);
    ::chmod(t.path("bin/rec").c_str(), 0755);
    t.dir("work/Deep Dir");
  }
  void TearDown() override {
    if (comspec) ::setenv("COMSPEC", comspec->c_str(), 1);
    else ::unsetenv("COMSPEC");
    ::unsetenv("ZEPH_TEST");
    ::unsetenv("EXIT_WITH");
  }
  // The script empties the file at each start, so this shows the latest run alone.
  std::string record() { return t.read("bin/record.txt"); }
};

TEST_F(Exec, ArgumentsDirectoryEnvironmentAndErrorlevel) {
  // Moves the DOS directory, not the host process; runHost turns it into a host folder and the
  // child changes to it after the fork.
  ASSERT_EQ(changeDirectory("C:\\WORK\\DEE~APLP"), Error::None);
  setEnv("ZEPH_TEST", "seen");
  setEnv("EXIT_WITH", "7");
  int level = -1;
  ASSERT_EQ(exec("C:\\BIN\\REC", "one  \"two three\"\tfour", level), Error::None);
  EXPECT_EQ(level, 7);
  // The quotes keep "two three" together and are themselves removed, while the double space and
  // the tab each separate arguments.
  EXPECT_EQ(record(), "one\ntwo three\nfour\ncwd=" + t.path("work/Deep Dir") + "\nvar=seen\n");
}

TEST_F(Exec, NothingReachesAHostShell) {
  int level = -1;
  ASSERT_EQ(exec("C:\\BIN\\REC", "a;touch pwned b&&touch pwned $(touch pwned) `touch pwned` |x", level), Error::None);
  // The tail is cut at blanks alone, so shell operators arrive as plain text in nine arguments.
  // ZEPH_TEST is unset here, which leaves var empty.
  EXPECT_EQ(record(),
            "a;touch\npwned\nb&&touch\npwned\n$(touch\npwned)\n`touch\npwned`\n|x\ncwd=" + t.root() + "\nvar=\n");
  for (auto& e : std::filesystem::recursive_directory_iterator(t.root()))
    EXPECT_NE(e.path().filename(), "pwned") << e.path();
}

TEST_F(Exec, ErrorlevelIsTheLowByte) {
  setEnv("EXIT_WITH", "258");
  int level = -1;
  ASSERT_EQ(exec("C:\\BIN\\REC", "", level), Error::None);
  // 258 is 0x102, and its low byte is 2.
  EXPECT_EQ(level, 2);
}

TEST_F(Exec, HooksAroundTheChild) {
  std::vector<std::string> order;
  setExecHooks([&] { order.push_back("before"); }, [&] { order.push_back("after"); });
  int level = -1;
  ASSERT_EQ(exec("C:\\BIN\\REC", "x", level), Error::None);
  EXPECT_EQ(order, (std::vector<std::string>{"before", "after"}));
  order.clear();
  // The lookup fails in execArgs before runHost is reached, and the hooks are called from runHost.
  EXPECT_EQ(exec("C:\\BIN\\NONE", "x", level), Error::FileNotFound);
  EXPECT_TRUE(order.empty());  // the terminal is not handed over for nothing
}

TEST_F(Exec, ProgramsThatCannotRun) {
  t.file("bin/plain.txt", "not a program");
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7f
  // escape. The file is marked executable so that it gets as far as execve, whose ENOEXEC comes
  // back through the pipe as InvalidFormat.
  t.file("bin/noexec.exe", "\x7f" "ELF junk");
  ::chmod(t.path("bin/noexec.exe").c_str(), 0755);
  struct Case {
    const char* program;
    Error err;
  };
  const Case cases[] = {
      {"C:\\BIN\\MISSING.EXE", Error::FileNotFound},
      {"C:\\NODIR\\X.EXE", Error::PathNotFound},
      {"C:\\BIN\\PLAIN.TXT", Error::InvalidFormat},
      {"C:\\BIN\\NOEXEC.EXE", Error::InvalidFormat},
      {"C:\\BIN", Error::AccessDenied},
      {"no-such-program-anywhere", Error::FileNotFound},
  };
  for (const auto& c : cases) {
    int level = -1;
    EXPECT_EQ(exec(c.program, "", level), c.err) << c.program;
    // The level is written only after a child has really run, so a failed start leaves the
    // caller's value.
    EXPECT_EQ(level, -1) << c.program;
  }
}

TEST_F(Exec, HostProgramsByNameAndPath) {
  int level = -1;
  // A bare name that does not resolve as a DOS file is looked up in the host PATH.
  ASSERT_EQ(exec("true", "", level), Error::None);
  EXPECT_EQ(level, 0);
  ASSERT_EQ(exec("false", "", level), Error::None);
  EXPECT_EQ(level, 1);
  ASSERT_EQ(exec(t.path("bin/rec"), "host", level), Error::None);
  EXPECT_EQ(record().substr(0, 5), "host\n");
  EXPECT_TRUE(findHostProgram("sh"));
  // findHostProgram takes bare names only; a colon, backslash or slash makes it give up before it
  // looks at PATH.
  EXPECT_FALSE(findHostProgram("C:\\BIN\\REC"));
  EXPECT_FALSE(findHostProgram("../bin/sh"));
}

TEST_F(Exec, BatchFilesAndCommandLinesGoToTheInterpreter) {
  t.file("go.bat", "@echo off\r\n");
  // The recorder plays the interpreter, so the record shows the exact arguments an interpreter
  // would get.
  setEnv("COMSPEC", "C:\\BIN\\REC");
  int level = -1;
  ASSERT_EQ(exec("C:\\GO.BAT", "a b", level), Error::None);
  // The batch path and its arguments are joined into one string after /C, so the interpreter sees
  // two arguments.
  EXPECT_EQ(record().substr(0, record().find("cwd=")), "/C\nC:\\GO.BAT a b\n");
  ASSERT_EQ(runCommandLine("dir  /w > x", level), Error::None);
  // The line is passed whole, with its double space and redirection left for the interpreter to
  // handle.
  EXPECT_EQ(record().substr(0, record().find("cwd=")), "/C\ndir  /w > x\n");
  ASSERT_EQ(runCommandLine("", level), Error::None);
  // An empty line sends no /C at all, so the record starts with the directory.
  EXPECT_EQ(record().substr(0, 4), "cwd=");
  setEnv("COMSPEC", "C:\\GO.BAT");
  // An interpreter that is itself a batch file would need an interpreter again without end, so
  // execArgs refuses it.
  EXPECT_EQ(exec("C:\\GO.BAT", "", level), Error::InvalidFormat);
  EXPECT_EQ(runCommandLine("x", level), Error::InvalidFormat);
}

// Quotes may open in the middle of a word and only switch blank handling, so x"y z"w is one
// argument, xy zw. An empty pair still counts as an argument, and a carriage return ends the tail.
TEST(CommandTail, Splitting) {
  using V = std::vector<std::string>;
  struct Case {
    const char* tail;
    V want;
  };
  const Case cases[] = {
      {"", V{}},
      {"   ", V{}},
      {"a b", V{"a", "b"}},
      {" \ta\t\tb ", V{"a", "b"}},
      {"\"a b\" c", V{"a b", "c"}},
      {"x\"y z\"w", V{"xy zw"}},
      {"\"\"", V{""}},
      {"/C dir\r\nignored", V{"/C", "dir"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitCommandTail(c.tail), c.want) << c.tail;
}

TEST(Environment, NamesWithoutCase) {
  TestFolder t;
  ::unsetenv("Zeph_Answer");
  ::unsetenv("ZEPH_ANSWER");
  setEnv("Zeph_Answer", "x");
  EXPECT_EQ(getEnv("ZEPH_ANSWER"), "x");
  EXPECT_EQ(getEnv("zeph_answer"), "x");
  // setEnv reuses the spelling already held, so the variable is changed in place and the count
  // below stays at 1.
  setEnv("ZEPH_ANSWER", "y");
  EXPECT_EQ(getEnv("zeph_answer"), "y");
  int count = 0;
  for (auto& [k, v] : environment())
    if (k == "Zeph_Answer" || k == "ZEPH_ANSWER") ++count;
  EXPECT_EQ(count, 1);
  // An empty value removes the variable, as SET NAME= does in DOS.
  setEnv("zeph_answer", "");
  EXPECT_EQ(getEnv("ZEPH_ANSWER"), std::nullopt);
  setEnv("A=B", "c");
  EXPECT_EQ(getEnv("A"), std::nullopt);
  EXPECT_EQ(getEnv("A=B"), std::nullopt);
}

TEST(Environment, ComspecDefaultsToTheInterpreterBesideUs) {
  TestFolder t;
  const char* saved = ::getenv("COMSPEC");
  // Copied, since the pointer from getenv may not outlive the changes to COMSPEC that follow.
  std::string keep = saved ? saved : "";
  ::unsetenv("COMSPEC");
  std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string beside = exe.substr(0, exe.rfind('/') + 1) + "doscmd";

  resetForTests();  // drive C is the test folder: the interpreter is not on a drive
  EXPECT_EQ(getEnv("COMSPEC"), beside);

  ::unsetenv("COMSPEC");
  t.mount("C=/");
  auto comspec = getEnv("COMSPEC");
  ASSERT_TRUE(comspec);
  EXPECT_EQ(comspec->substr(0, 3), "C:\\");
  std::string host;
  ASSERT_EQ(hostPath(*comspec, host), Error::None);
  // The DOS form must lead back to the same host file, whether or not the interpreter has been
  // built.
  EXPECT_EQ(host, beside);
  if (saved) ::setenv("COMSPEC", keep.c_str(), 1);
  else ::unsetenv("COMSPEC");
}

TEST(Environment, IsTheProcessEnvironment) {
  TestFolder t;
  ::setenv("ZEPH_HOST_SET", "1", 1);
  // Names are searched in the live environ on each call, so a direct setenv is seen at once.
  EXPECT_EQ(getEnv("zeph_host_set"), "1");  // set by the host after the first look
  setEnv("zeph_host_set", "");
  EXPECT_EQ(::getenv("ZEPH_HOST_SET"), nullptr);
  setEnv("ZEPH_DOS_SET", "2");
  EXPECT_STREQ(::getenv("ZEPH_DOS_SET"), "2");
  ::unsetenv("ZEPH_DOS_SET");
}

TEST(Environment, ProgramPathIsShownOnADrive) {
  TestFolder t;
  t.file("vortalix/kz_main");
  setProgramPath(t.path("vortalix/kz_main"));
  // A path given to setProgramPath is used in place of the link to the running executable.
  EXPECT_EQ(programPath(), "C:\\VORTALIX\\KZ_MAIN");
}

}  // namespace
}  // namespace dos
