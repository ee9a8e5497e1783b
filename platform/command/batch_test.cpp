// Batch files run by the built doscmd in a temporary drive C:, compared by output and
// errorlevel.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/run_program/run_program.h"

namespace command_test {
namespace {

using run_program::binary;
using run_program::runProgram;
using run_program::RunResult;
using run_program::TempFolder;

// The name decides what writeFiles makes of an entry: a trailing slash gives a folder, an
// upper-case .EXE a program, and the rest DOS text. Both pointers are borrowed, so the strings
// must live until the files are written.
struct File {
  const char* name;
  const char* text;  // lines joined with \n; written with CR LF (programs as they are)
};

struct BatchCase {
  const char* title;
  std::vector<File> files;
  std::vector<std::string> args;
  const char* expected;
  int status;
};

// Puts a CR before each LF, so "a\nb" becomes "a\r\nb". Text that already has CR LF would end up
// with two CRs, so such text goes straight to folder.write.
std::string dosText(const std::string& text) {
  std::string r;
  for (char c : text) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

// A program that ends with errorlevel 3, found in the drive like a DOS program.
constexpr File kExit3 = {"EXIT3.EXE", "#!/bin/sh\nexit 3\n"};

void writeFiles(const TempFolder& folder, const std::vector<File>& files) {
  for (const auto& f : files) {
    std::string name = f.name;
    // Programs here are host shell scripts and must keep plain LF: with a CR at the end of the
    // first line the host would look for an interpreter named "/bin/sh\r".
    bool program = name.ends_with(".EXE");
    if (name.ends_with("/"))
      std::filesystem::create_directories(folder.path() + "/" + name);
    else
      folder.write(name, program ? std::string(f.text) : dosText(f.text), program);
  }
}

// doscmd with the folder as drive C: and as its starting directory.
RunResult runDoscmd(const TempFolder& folder, const std::vector<std::string>& args, const std::string& input = {},
                    std::vector<std::pair<std::string, std::string>> env = {}) {
  env.emplace_back("DOS_DRIVES", "C=" + folder.path());
  // Deleted files go to a trash inside the folder, never the user's.
  env.emplace_back("XDG_DATA_HOME", folder.path() + "/.xdg");
  return runProgram(binary("doscmd"), args, env, folder.path(), input);
}

// GoogleTest builds a new fixture object for each test, so every test works in its own folder,
// while several doscmd runs inside one test share their files.
class BatchTest : public ::testing::Test {
 protected:
  // The qualified name is needed: a plain writeFiles would find this one-argument member first and
  // hide the free function.
  void writeFiles(const std::vector<File>& files) { command_test::writeFiles(folder, files); }
  RunResult doscmd(const std::vector<std::string>& args, const std::string& input = {}) {
    return runDoscmd(folder, args, input);
  }
  TempFolder folder;
};

const BatchCase kCases[] = {
    {"at sign and echo",
     {{"T.BAT", "echo on\necho shown\n@echo hidden\necho off\necho\necho.\necho ON\necho"}},
     {"T.BAT"},
     "\r\nC:\\>echo on\r\n"
     "\r\nC:\\>echo shown\r\nshown\r\n"
     "hidden\r\n"
     "\r\nC:\\>echo off\r\n"
     "ECHO is off\r\n"
     "\r\n"
     "\r\nC:\\>echo\r\nECHO is on\r\n",
     0},
    {"set and variables",
     {{"T.BAT", "@echo off\nset Name=Ann\necho [%NAME%] [%name%] [%none%]\nset name=\necho [%NAME%] 100%%"}},
     {"T.BAT"},
     "[Ann] [Ann] []\r\n[] 100%\r\n",
     0},
    {"parameters and shift",
     {{"ARGS.BAT", "@echo off\necho %0 %1 %9\nshift\necho %0 %1 %9\nshift\necho %9."}},
     {"ARGS.BAT", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"},
     "ARGS.BAT a i\r\na b j\r\nk.\r\n",
     0},
    {"errorlevel is at least",
     {kExit3,
      {"T.BAT",
       "@echo off\nexit3\nif errorlevel 4 echo ge4\nif errorlevel 3 echo ge3\nif errorlevel 2 echo ge2\n"
       "if not errorlevel 4 echo not4\nif not errorlevel 3 echo not3\nver > nul.txt\nif errorlevel 3 echo kept"}},
     {"T.BAT"},
     "ge3\r\nge2\r\nnot4\r\nkept\r\n",
     3},
    {"if skips ',' ';' and '=' between its words",
     {kExit3,
      {"DATA.TXT", "data"},
      {"T.BAT",
       "@echo off\nexit3\nIF ERRORLEVEL == 3 ECHO It Worked!\nif errorlevel,3 echo comma\nif errorlevel;3;echo semicolon\n"
       "if errorlevel=4 echo wrong\nif not,errorlevel=4 echo not\nif,exist,data.txt,echo exist\n"
       "if not;exist=none.txt echo none\nif;\"a\"==\"a\",echo same\nif a ,== a echo spaced\nif \"a,b\"==\"a,b\" echo quoted"}},
     {"T.BAT"},
     "It Worked!\r\ncomma\r\nsemicolon\r\nnot\r\nexist\r\nnone\r\nsame\r\nspaced\r\nquoted\r\n",
     3},
    {"comparison with an empty parameter",
     {{"T.BAT", "@echo off\nif \"%1\"==\"\" echo none\nif \"%1\"==\"x\" echo is-x\nif not \"%1\" == \"x\" echo not-x\n"
                "if %1==x echo bare"}},
     {"T.BAT"},
     "none\r\nnot-x\r\nSyntax error\r\n",
     0},
    {"comparison with a parameter",
     {{"T.BAT", "@echo off\nif \"%1\"==\"\" echo none\nif \"%1\"==\"x\" echo is-x\nif not \"%1\" == \"x\" echo not-x\n"
                "if %1==x echo bare"}},
     {"T.BAT", "x"},
     "is-x\r\nbare\r\n",
     0},
    {"exist",
     {{"DATA.TXT", "data"},
      {"SUB/", ""},
      {"T.BAT", "@echo off\nif exist data.txt echo file\nif exist *.TXT echo wild\nif exist nothere.txt echo wrong\n"
                "if exist sub echo dir-as-file\nif exist sub\\nul echo dir\nif not exist nothere.txt echo missing"}},
     {"T.BAT"},
     "file\r\nwild\r\ndir\r\nmissing\r\n",
     0},
    {"goto",
     {{"T.BAT", "@echo off\ngoto secondla\n:first\necho first\ngoto END\n:SecondLabelLong\necho second\n"
                "goto first\necho never\n:end"}},
     {"T.BAT"},
     "second\r\nfirst\r\n",
     0},
    {"call returns, a plain batch does not",
     {{"MAIN.BAT", "@echo off\ncall sub one two\necho back %1\nsub three\necho never"},
      {"SUB.BAT", "echo in sub %0 %1 %2"}},
     {"MAIN.BAT", "main-arg"},
     "in sub sub one two\r\nback main-arg\r\nin sub sub three \r\n",
     0},
    {"a called batch gives its caller's echo state back",
     {{"MAIN.BAT", "@echo off\ncall sub\necho back\necho on\ncall quiet\n@echo loud again\necho last"},
      {"SUB.BAT", "echo on\necho in sub\nchain"},
      {"CHAIN.BAT", "echo in chain"},
      {"QUIET.BAT", "@echo off\necho q"}},
     {"MAIN.BAT"},
     "\r\nC:\\>echo in sub\r\nin sub\r\n"
     "\r\nC:\\>chain\r\n"
     "\r\nC:\\>echo in chain\r\nin chain\r\n"
     "back\r\n"
     "\r\nC:\\>call quiet\r\nq\r\n"
     "loud again\r\n"
     "\r\nC:\\>echo last\r\nlast\r\n",
     0},
    {"redirection and pipes",
     {{"IN.TXT", "b\na\n"},
      {"T.BAT", "@echo off\necho first> out.txt\necho second >>OUT.TXT\ntype out.txt\ntype nofile.txt\n"
                "sort < in.txt\ntype in.txt | sort\necho third > sub\\new.txt"}},
     {"T.BAT"},
     "first\r\nsecond \r\nFile not found - NOFILE.TXT\r\na\r\nb\r\na\r\nb\r\nFile creation error\r\n",
     0},
    {"unknown command",
     {kExit3, {"T.BAT", "@echo off\nexit3\nnosuchcmd arg\nkz_main.exe 1\nif errorlevel 3 echo unchanged"}},
     {"T.BAT"},
     "Bad command or file name\r\nBad command or file name\r\nunchanged\r\n",
     3},
    {"missing label ends only the called batch",
     {{"MAIN.BAT", "@echo off\ncall sub2\necho back"}, {"SUB2.BAT", "goto nowhere\necho no"}},
     {"MAIN.BAT"},
     "Label not found\r\nback\r\n",
     0},
    {"missing batch file",
     {{"T.BAT", "@echo off\ncall gone.bat\necho on"}},
     {"GONE.BAT"},
     "Bad command or file name\r\n",
     1},
    {"invalid drive",
     {{"T.BAT", "@echo off\nq:\ndir q:\\\ncd q:\\x\nmd q:\\x\necho after"}},
     {"T.BAT"},
     "Invalid drive\r\nInvalid drive\r\nInvalid drive\r\n"
     "Invalid drive\r\nafter\r\n",
     0},
    {"search order: current directory, then PATH; .COM, .EXE, .BAT",
     {{"BIN/PROG.COM", "x"},
      {"BIN/PROG.EXE", "x"},
      {"BIN/PROG.BAT", "x"},
      {"BIN/HERE.EXE", "x"},
      {"BIN/TOOL.EXE", "#!/bin/sh\necho tool $1\n"},
      {"BIN/ONLY.BAT", "echo only"},
      {"HERE.BAT", "echo local"},
      {"T.BAT", "@echo off\nset PATH=C:\\BIN\ncall here\ntool one\nsort < here.bat\nonly"}},
     {"T.BAT"},
     "local\r\ntool one\necho local\r\nonly\r\n",  // SORT is DOS's, not the host's
     0},
    {"for over words and files",
     {{"A.TXT", "a"},
      {"B.TXT", "b"},
      {"SUB.BAT", "echo sub %1"},
      {"T.BAT", "@echo off\nfor %%f in (x y *.TXT) do echo [%%f]\nfor %%w in (1,2) do call sub %%w\necho end"}},
     {"T.BAT"},
     "[x]\r\n[y]\r\n[A.TXT]\r\n[B.TXT]\r\nsub 1\r\nsub 2\r\nend\r\n",
     0},
};

// A new folder for each row keeps files of one case from being found by the next. EXPECT lets the
// remaining rows run after a failure, and the title tells which row failed.
TEST(BatchFileTest, Cases) {
  for (const auto& c : kCases) {
    TempFolder folder;
    writeFiles(folder, c.files);
    RunResult r = runDoscmd(folder, c.args);
    EXPECT_EQ(r.output, c.expected) << c.title;
    EXPECT_EQ(r.status, c.status) << c.title;
  }
}

// The two spellings LOG.TXT and log.txt must reach one host file, with >> adding to what > wrote.
// The empty output shows that neither line also went to the screen.
TEST_F(BatchTest, RedirectedOutputLandsInLowerCaseDosFile) {
  writeFiles({{"T.BAT", "@echo off\necho one> LOG.TXT\necho two>>log.txt"}});
  RunResult r = doscmd({"T.BAT"});
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(folder.read("log.txt"), "one\r\ntwo\r\n");
}

TEST_F(BatchTest, LineTooLongRunsNothing) {
  // The deleting line is 12 + 130 + 1 = 143 characters long. Its command stands at the front, so
  // an interpreter that merely cut the line would still delete KEEP.TXT; the x keeps the blanks
  // from being trailing ones. The temporary string behind c_str() lives until the whole call ends,
  // so the pointer is valid while the file is written.
  writeFiles({{"KEEP.TXT", "keep"},
              {"T.BAT", ("@echo off\ndel keep.txt" + std::string(130, ' ') + "x\necho after").c_str()}});
  RunResult r = doscmd({"T.BAT"});
  EXPECT_EQ(r.output, "Line too long\r\nafter\r\n");
  EXPECT_TRUE(folder.exists("KEEP.TXT"));
  // The limit also holds for a command put together from the arguments after /C.
  r = doscmd({"/C", "echo", std::string(140, 'x')});
  EXPECT_EQ(r.output, "Line too long\r\n");
}

// Characters a host shell would act on are only text to this interpreter.
TEST_F(BatchTest, ShellCharactersInNamesNeverRunAnything) {
  writeFiles({{"A&B.TXT", "amp"},
              {"T.BAT",
               "@echo off\ntype a&b.txt\ntype x&touch mark1\ntype x;touch mark2\ntype \"x|touch mark3\"\n"
               "type $(touch mark4)\ntype x`touch mark5`\ntype a\"b;touch mark6\nmark$(touch mark7).exe\n"
               "copy a&b.txt $(t).txt\nls $(t).txt ;touch mark8 > listing.txt\necho done"}});
  RunResult r = doscmd({"T.BAT"});
  EXPECT_NE(r.output.find("amp"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("done"), std::string::npos) << r.output;
  // Each touch would leave a file with mark in its name if a host shell acted on the text, so one
  // search of the whole folder covers all the attempts. The check for done above shows that the
  // batch got to its end.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find("mark"), std::string::npos) << entry.path();
  // The copy must create a file with this literal name; the ls line then needs it as an existing
  // DOS file.
  EXPECT_TRUE(folder.exists("$(t).txt"));
  EXPECT_NE(folder.read("listing.txt").find(folder.path() + "/$(t).txt"), std::string::npos)
      << "a host program gets an existing DOS file as its host path";
}

// A file that the host cannot run as a program is refused, never handed to /bin/sh.
TEST_F(BatchTest, ScriptWithoutInterpreterLineIsNotRun) {
  // Without a #! line the host refuses to execute the file. Functions such as execvp then fall
  // back to /bin/sh, which would create marker.
  folder.write("PLAIN.EXE", "touch marker\n", true);
  RunResult r = doscmd({"/C", "plain"});
  EXPECT_EQ(r.output, "Error in EXE file\r\n");
  EXPECT_FALSE(folder.exists("marker"));
}

TEST_F(BatchTest, FileCommands) {
  writeFiles({{"A.TXT", "alpha"}, {"B.TXT", "beta"}, {"LIST.BAK", "x"}});
  RunResult r = doscmd({"/C", "md", "sub"});
  EXPECT_EQ(r.output, "");
  r = doscmd({"/C", "copy", "*.txt", "sub"});
  EXPECT_EQ(r.output, "A.TXT\r\nB.TXT\r\n        2 file(s) copied\r\n");
  EXPECT_EQ(folder.read("sub/A.TXT"), "alpha");  // into a folder under the source's host name
  r = doscmd({"/C", "copy", "a.txt", "a.txt"});
  EXPECT_EQ(r.output, "File cannot be copied onto itself\r\n        0 file(s) copied\r\n");
  r = doscmd({"/C", "ren", "sub\\*.txt", "*.old"});
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(folder.read("sub/b.old"), "beta");
  r = doscmd({"/C", "del", "*.bak"});
  EXPECT_EQ(r.output, "");
  EXPECT_FALSE(folder.exists("LIST.BAK"));
  r = doscmd({"/C", "rd", "sub"});
  EXPECT_EQ(r.output, "Invalid path, not directory,\r\nor directory not empty\r\n");
  r = doscmd({"/C", "del", "sub"});  // all files of a folder: only after a yes
  EXPECT_TRUE(folder.exists("sub/a.old"));
  r = doscmd({"/C", "del", "sub"}, "y");
  EXPECT_EQ(r.output, "All files in directory will be deleted!\r\nAre you sure (Y/N)?y\r\n");
  EXPECT_FALSE(folder.exists("sub/a.old"));
  r = doscmd({"/C", "rd", "sub"});
  EXPECT_EQ(r.output, "");
  EXPECT_FALSE(folder.exists("sub"));
}

TEST_F(BatchTest, DeletingByTheShownShortNamesDeletesExactlyThoseFiles) {
  const std::vector<std::string> names = {"longfilename_alpha.txt", "longfilename_beta.txt", "longfilename_delta.txt",
                                          "longfilename_gamma.txt"};
  for (const std::string& n : names) folder.write(n, n);
  RunResult r = doscmd({"/C", "dir", "/b"});
  std::vector<std::string> shown;
  for (size_t at = 0, end; (end = r.output.find("\r\n", at)) != std::string::npos; at = end + 2)
    shown.push_back(r.output.substr(at, end - at));
  ASSERT_EQ(shown.size(), names.size()) << r.output << r.status;
  // Which host file each shown name stands for, before anything goes.
  std::vector<std::string> chosen;
  for (size_t i = 0; i < 2; ++i) {
    r = doscmd({"/C", "type", shown[i]});
    chosen.push_back(r.output);
  }
  writeFiles({{"T.BAT", ("@echo off\ndel " + shown[0] + "\ndel " + shown[1]).c_str()}});
  r = doscmd({"T.BAT"});
  EXPECT_EQ(r.output, "");
  for (const std::string& n : names) {
    const bool tagged = std::find(chosen.begin(), chosen.end(), n) != chosen.end();
    EXPECT_EQ(folder.exists(n), !tagged) << n;
  }
}

// Commands come from standard input and are echoed after the prompt. The second prompt shows the
// host folder work as C:\WORK, and the line after exit is not run.
TEST_F(BatchTest, InteractivePromptFollowsTheDirectory) {
  std::filesystem::create_directories(folder.path() + "/work");
  RunResult r = doscmd({}, "cd work\necho here\nexit\necho never\n");
  EXPECT_EQ(r.output, "\r\nC:\\>cd work\r\n\r\nC:\\WORK>echo here\r\nhere\r\n\r\nC:\\WORK>exit\r\n");
}

TEST_F(BatchTest, PauseTakesAStuffedKeyFirst) {
  writeFiles({{"T.BAT", "@echo off\npause\necho after"}});
  folder.write("keys", "damaged\n0041 02\n0042 02\n");  // a damaged line is dropped, not typed
  RunResult r = runDoscmd(folder, {"T.BAT"}, {}, {{"DOS_TYPEAHEAD", folder.path() + "/keys"}});
  EXPECT_EQ(r.output, "Press any key to continue . . .\r\n\r\nafter\r\n");
  EXPECT_EQ(folder.read("keys"), "0042 02\n");
}

TEST_F(BatchTest, DirListsSizesDatesAndTotals) {
  folder.write("a.txt", "hello");
  folder.write("big.dat", std::string(1234567, '\0'));
  std::filesystem::create_directories(folder.path() + "/sub");
  // 2024-03-05 14:07 UTC, shown in the TZ the child gets.
  std::chrono::system_clock::time_point utc =
      std::chrono::sys_days{std::chrono::March / 5 / 2024} + std::chrono::hours(14) + std::chrono::minutes(7);
  auto when = std::filesystem::file_time_type::clock::from_sys(utc);
  for (const char* name : {"a.txt", "big.dat", "sub"})
    std::filesystem::last_write_time(folder.path() + "/" + name, when);
  RunResult r = runDoscmd(folder, {"/C", "dir"}, {}, {{"TZ", "UTC"}});
  std::string listing = r.output.substr(0, r.output.rfind(" bytes free"));
  listing = listing.substr(0, listing.rfind("\r\n") + 2);  // the free space is the host's
  EXPECT_EQ(listing,
            doscmd({"/C", "vol"}).output + " Directory of C:\\\r\n\r\n"
            "A        TXT             5 03-05-24   2:07p\r\n"
            "BIG      DAT     1,234,567 03-05-24   2:07p\r\n"
            "SUB          <DIR>         03-05-24   2:07p\r\n"
            "       2 file(s)      1,234,572 bytes\r\n");
  r = doscmd({"/C", "dir", "/b", "*.t*"});
  EXPECT_EQ(r.output, "A.TXT\r\n");
  r = doscmd({"/C", "dir", "nothing.*"});
  EXPECT_TRUE(r.output.ends_with(" Directory of C:\\\r\n\r\nFile not found\r\n")) << r.output;
}

TEST_F(BatchTest, BatchNamedByItsHostPath) {
  // This text goes to folder.write directly and so brings its own CR LF. The host path must show
  // up as a DOS path in %0, while cd still prints the root: running a batch from sub does not make
  // sub current.
  folder.write("sub/t.bat", "@echo off\r\necho %0 %1\r\ncd");
  RunResult r = doscmd({folder.path() + "/sub/t.bat", "arg"});
  EXPECT_EQ(r.output, "C:\\SUB\\T.BAT arg\r\nC:\\\r\n");
  EXPECT_EQ(r.status, 0);
}

// Children find a fresh type-ahead file; it is gone when the interpreter ends.
TEST_F(BatchTest, TypeaheadFileLivesAsLongAsTheInterpreter) {
  // The program notes the path it was given and prints exists while the interpreter is still
  // running. Its output passes through unchanged, hence the plain LF in the expected text.
  writeFiles({{"SEEKEYS.EXE", "#!/bin/sh\necho \"$DOS_TYPEAHEAD\" > seen.txt\n[ -f \"$DOS_TYPEAHEAD\" ] && echo exists\n"}});
  RunResult r = doscmd({"/C", "seekeys"});
  EXPECT_EQ(r.output, "exists\n");
  std::string seen = folder.read("seen.txt");
  // The test has to stop here on an empty text, because pop_back on an empty string is undefined.
  ASSERT_FALSE(seen.empty());
  // Removes the LF that echo added. With it the path would name no file and the check below would
  // pass even if the file were still there.
  seen.pop_back();
  EXPECT_FALSE(std::filesystem::exists(seen)) << seen;
}

// A killed or crashed program is no answer of its own: errorlevel 0 and one line saying so,
// so that a start batch never takes it for a restart request.
TEST_F(BatchTest, ProgramEndedBySignalGivesErrorlevelZero) {
  writeFiles({{"KILLSELF.EXE", "#!/bin/sh\nulimit -c 0\nkill -$1 $$\n"},
              {"T.BAT", "@echo off\nkillself %1\nif errorlevel 1 echo restart\necho after"}});
  for (const char* sig : {"TERM", "KILL", "HUP", "SEGV", "ABRT"}) {
    RunResult r = doscmd({"T.BAT", sig});
    EXPECT_EQ(r.output, "Abnormal program termination\r\nafter\r\n") << sig;
    EXPECT_EQ(r.status, 0) << sig;
  }
}

// Each level adds one parameter character, so that without a bound the line would grow
// too long long after the bound.
TEST_F(BatchTest, CallNestingStopsAtItsBoundAndEndsEveryLevel) {
  writeFiles({{"T.BAT", "@echo off\necho %1>>levels.txt\ncall t.bat %1x\necho back"},
              {"U.BAT", "@echo off\ncall t.bat\necho outer"}});
  RunResult r = doscmd({"U.BAT"});
  EXPECT_EQ(r.output, "Insufficient memory\r\n");
  std::string levels = folder.read("levels.txt");
  EXPECT_EQ(std::count(levels.begin(), levels.end(), '\n'), 63) << "U.BAT and 63 levels of T.BAT";
  r = doscmd({}, "t\necho prompt\n");  // the prompt goes on after the bound ended the batch
  EXPECT_NE(r.output.find("Insufficient memory\r\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("prompt\r\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("back"), std::string::npos) << r.output;
}

// CON, with any extension and in any folder, is the console both ways; no file is made.
TEST_F(BatchTest, ConIsTheConsole) {
  struct Case {
    const char* line;
    const char* input;
    const char* expected;
  } cases[] = {
      {"echo b > con", "", "b \r\n"},
      {"echo q >> con", "", "q \r\n"},
      {"type x.txt > con", "", "text"},
      {"echo x > con.txt", "", "x \r\n"},
      {"echo x > C:\\SUB\\CON.TXT", "", "x \r\n"},
      {"echo x>sub\\con", "", "x\r\n"},
      {"cat < con", "typed\n", "typed\n"},
      {"cat < sub\\con.dat > con", "both\n", "both\n"},
  };
  writeFiles({{"X.TXT", "text"}, {"SUB/", ""}, {"CAT.EXE", "#!/bin/sh\nexec cat\n"}});
  for (const auto& c : cases) {
    RunResult r = doscmd({"/C", c.line}, c.input);
    EXPECT_EQ(r.output, c.expected) << c.line;
  }
  RunResult r = doscmd({"/C", "dir > con"});
  EXPECT_NE(r.output.find(" Directory of C:\\"), std::string::npos) << r.output;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
    EXPECT_NE(entry.path().filename().string().substr(0, 3), "con") << entry.path();
}

TEST_F(BatchTest, CtrlCAsksWhetherToEndTheBatch) {
  struct Case {
    const char* answer;
    const char* expected;
  } cases[] = {
      {"y", "Press any key to continue . . .\r\nTerminate batch job (Y/N)?y\r\n"},
      {"n", "Press any key to continue . . .\r\nTerminate batch job (Y/N)?n\r\nafter\r\n"},
  };
  writeFiles({{"T.BAT", "@echo off\npause\necho after"}});
  for (const auto& c : cases) {
    // The key file is written anew for each answer because pause takes the entry out. With no
    // entry left, the answer to the question comes from standard input.
    folder.write("keys", "0003 04\n");  // Ctrl+C
    RunResult r = runDoscmd(folder, {"T.BAT"}, c.answer, {{"DOS_TYPEAHEAD", folder.path() + "/keys"}});
    EXPECT_EQ(r.output, c.expected) << c.answer;
  }
  // Here the break comes from a child that ends itself with SIGINT instead of from a key. It must
  // lead to the same question, and after y the echo line is not run.
  writeFiles({{"INT.EXE", "#!/bin/sh\nkill -INT $$\n"}, {"U.BAT", "@echo off\nint\necho after"}});
  RunResult r = doscmd({"U.BAT"}, "y");
  EXPECT_EQ(r.output, "Terminate batch job (Y/N)?y\r\n");
}

}  // namespace
}  // namespace command_test
