// The internal commands that only a DOS interpreter answers (the host would run programs
// of the same names or none): output, effects and the errorlevel they leave alone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>

#include "platform/command/program_cases.h"

namespace command_test {
namespace {

using run_program::RunResult;
using run_program::TempFolder;

// A program that ends with errorlevel 3; internal commands after it keep that.
const File kExit3 = {"exit3.exe", "#!/bin/sh\nexit 3\n"};

// Each row gives a name, the files to set up, the command line, the input, the expected output and
// the expected exit status. Complaints such as "Invalid drive" still expect status 0, because an
// internal command that refuses its argument sets no errorlevel. The last row is the exception
// with 3: exit3.exe sets it, and seven internal commands run after it without replacing it.
TEST(InternalCommandsTest, Answers) {
  // In the "prompt codes" row the folder is C:\SUB, so $p$g gives C:\SUB> and $n$l$b$q$$ gives
  // C<|=$. After $v and the line break of $_ comes an x, which $h takes back, so only the y is
  // left in the expected text. $e gives the escape character, and the unknown code $z gives
  // nothing. The prompt rows leave echo on, since the prompt is seen only in front of an echoed
  // batch line.
  runCases({
      {"verify", {}, "verify", nullptr, "VERIFY is off\r\n", 0},
      {"verify on then shown", {{"t.bat", "@echo off\r\nverify on\r\nverify\r\nverify OFF\r\nverify\r\nverify maybe\r\n"}},
       "t.bat", nullptr, "VERIFY is on\r\nVERIFY is off\r\nMust specify ON or OFF\r\n", 0},
      {"break", {{"t.bat", "@echo off\r\nbreak\r\nbreak on\r\nbreak\r\nbreak x\r\n"}}, "t.bat", nullptr,
       "BREAK is off\r\nBREAK is on\r\nMust specify ON or OFF\r\n", 0},
      {"truename", {{"sub/", nullptr}, {"t.bat", "@cd sub\r\n@truename ..\\x.txt\r\n@truename y\r\n"}}, "t.bat", nullptr,
       "C:\\X.TXT\r\nC:\\SUB\\Y\r\n", 0},
      {"truename of here", {{"sub/", nullptr}, {"t.bat", "@cd sub\r\n@truename\r\n"}}, "t.bat", nullptr, "C:\\SUB\r\n", 0},
      {"truename of no drive", {}, "truename q:\\x", nullptr, "Invalid drive\r\n", 0},
      {"cd into no directory", {{"file.txt", "x"}}, "cd nosuch", nullptr, "Invalid directory\r\n", 0},
      {"cd into a file", {{"file.txt", "x"}}, "cd file.txt", nullptr, "Invalid directory\r\n", 0},
      {"loadhigh runs the program", {{"t.bat", "@lh /L:1,100;2 /S echo high\r\n@loadhigh echo higher\r\n"}}, "t.bat",
       nullptr, "high\r\nhigher\r\n", 0},
      // Any switch before the program is passed over; the program's line goes on as typed.
      {"loadhigh passes over its switches", {{"args.exe", "#!/bin/sh\necho \"[$1][$2]\"\n"}},
       "lh /x /S/L:1 args.exe /s /L:2", nullptr, "[/s][/L:2]\n", 0},
      {"loadhigh keeps the blanks", {}, "lh /s echo   a  b", nullptr, "  a  b\r\n", 0},
      {"loadhigh without a program", {}, "lh /L:1 /s", nullptr, "Required parameter missing\r\n", 0},
      {"ctty", {{"t.bat", "@ctty con\r\n@ctty aux\r\n@ctty\r\n"}}, "t.bat", nullptr,
       "Invalid device\r\nRequired parameter missing\r\n", 0},
      {"chcp", {{"t.bat", "@chcp\r\n@chcp 437\r\n@chcp 850\r\n"}}, "t.bat", nullptr,
       "Active code page: 437\r\nInvalid code page\r\n", 0},
      {"vol of no drive", {}, "vol q:", nullptr, "Invalid drive specification\r\n", 0},
      {"prompt codes", {{"sub/", nullptr}, {"t.bat", "@prompt [$p$g$n$l$b$q$$$v$_x$hy$e$z]\r\n@cd sub\r\necho on\r\n"}},
       "t.bat", nullptr, "\r\n[C:\\SUB>C<|=$VORTALIX DOS Version 6.0\r\ny\x1b]echo on\r\n", 0},
      {"prompt alone: the standard one", {{"t.bat", "@prompt $n$g\r\n@prompt\r\necho on\r\n"}}, "t.bat", nullptr,
       "\r\nC:\\>echo on\r\n", 0},
      {"/? later on the line is text", {{"t.bat", "@echo Usage: t /?\r\n@set X=/?\r\n@echo [%X%]\r\n"}}, "t.bat", nullptr,
       "Usage: t /?\r\n[/?]\r\n", 0},
      // A word that begins with a character ending an internal command's name is no command.
      {"no command begins with a quote", {}, "\"abc\"", nullptr, "Bad command or file name\r\n", 0},
      {"no command begins with a backslash", {}, "\\nothing\\here", nullptr, "Bad command or file name\r\n", 0},
      {"no command begins with a bracket", {}, "[x]", nullptr, "Bad command or file name\r\n", 0},
      {"errorlevel left alone",
       {kExit3, {"t.bat", "@echo off\r\nexit3\r\nvol > nul\r\nverify\r\nbreak\r\ntruename > nul\r\nchcp\r\nprompt\r\n"
                          "if errorlevel 3 echo still 3\r\n"}},
       "t.bat", nullptr, "VERIFY is off\r\nBREAK is off\r\nActive code page: 437\r\nstill 3\r\n", 3},
  });
}

// The clock is started at a set moment, a Tuesday, so the weekday and date can be compared
// exactly. It runs on while the command starts, so the seconds may be anything from 02 to 09 and
// the hundredths are left open.
TEST(InternalCommandsTest, PromptShowsDateAndTime) {
  TempFolder folder;
  writeFiles(folder, {{"t.bat", "@prompt $d $t$g\r\necho on\r\n"}});
  RunResult r = runDoscmd(folder, {"t.bat"}, "", {{"DOS_CLOCK", "2024-03-05 09:07:02"}});
  // Two blanks stand before the 9: one is typed between $d and $t, the other pads the one-digit
  // hour. regex_match needs the whole output to fit, so a stray line before or after the prompt
  // fails the test too.
  EXPECT_TRUE(std::regex_match(r.output, std::regex("\r\nTue 03-05-2024  9:07:0[2-9]\\.\\d\\d>echo on\r\n"))) << r.output;
}

// With no arguments the interpreter prompts and reads its lines from the input. The typed text is
// part of the expected output, and so is the empty line that interactive() puts before each
// prompt. The last prompt shows C:\SUB, which proves both that PROMPT was read anew and that CD
// took effect.
TEST(InternalCommandsTest, InteractivePromptFollowsPrompt) {
  TempFolder folder;
  // The input ends its lines with a bare \n, yet the expected output has \r\n after each typed
  // line.
  RunResult r = runDoscmd(folder, {}, "prompt $n$b\nmd sub\ncd sub\nprompt $p$g\nexit\n");
  EXPECT_EQ(r.output, "\r\nC:\\>prompt $n$b\r\n\r\nC|md sub\r\n\r\nC|cd sub\r\n\r\nC|prompt $p$g\r\n\r\nC:\\SUB>exit\r\n");
}

// The serial number is the drive's own: the same every time, another for another folder.
TEST(InternalCommandsTest, VolumeSerialIsStablePerDrive) {
  // Each folder serves as a C: drive of its own, so two folders stand for two different drives.
  TempFolder one, two;
  // The first two runs share a folder but name the drive differently, by default and as c:. They
  // must agree, so the serial can depend neither on the single run nor on how the drive was given.
  RunResult a = runDoscmd(one, {"/C", "vol"});
  RunResult b = runDoscmd(one, {"/C", "vol c:"});
  RunResult c = runDoscmd(two, {"/C", "vol"});
  std::smatch m;
  // The form is checked on the first output alone. The second has to equal it, and the third only
  // has to differ.
  ASSERT_TRUE(std::regex_match(a.output, m,
                               std::regex("\r\n Volume in drive C has no label\r\n Volume Serial Number is "
                                          "([0-9A-F]{4}-[0-9A-F]{4})\r\n")))
      << a.output;
  EXPECT_EQ(a.output, b.output);
  EXPECT_NE(a.output, c.output);
}

// The checks are loose on purpose, since the wording of each usage text may change: more than 20
// characters, the command's name in capitals, an empty line somewhere and status 0. A command
// added to the interpreter is covered only once its name is put in this list.
TEST(InternalCommandsTest, EveryCommandAnswersHelp) {
  const char* names[] = {"attrib", "break",  "call",  "cd",     "chcp",   "choice", "cls",    "copy",   "ctty",
                         "del",    "deltree", "dir",  "echo",   "edit",   "exit",   "fc",     "find",   "for",
                         "format", "goto",   "if",    "loadhigh",     "md",     "mem",    "more",   "move",   "path",
                         "pause",  "prompt", "rd",    "rem",    "ren",    "set",    "shift",  "sort",   "tree",
                         "truename", "type", "ver",   "verify", "vol",    "xcopy",  "chkdsk", "fdisk"};
  TempFolder folder;
  // exit3.exe plays no part in the loop. It is there for the batch file at the end of the test.
  writeFiles(folder, {kExit3});
  for (const char* name : names) {
    RunResult r = runDoscmd(folder, {"/C", std::string(name) + " /?"});
    EXPECT_GT(r.output.size(), 20u) << name;
    std::string upperName = name;
    // std::toupper is defined only for values an unsigned char can hold and for EOF, so the cast
    // keeps a negative char from reaching it.
    for (auto& ch : upperName) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_NE(r.output.find(upperName), std::string::npos) << name << ": " << r.output;
    EXPECT_NE(r.output.find("\r\n\r\n"), std::string::npos) << name << ": " << r.output;
    EXPECT_EQ(r.status, 0) << name;
  }
  // The usage replaces the command: nothing is deleted, the errorlevel stays.
  writeFiles(folder, {{"keep.txt", "x"}, {"t.bat", "@exit3\r\n@del keep.txt /?>nul\r\n@if errorlevel 3 echo 3\r\n"}});
  // exit3 sets errorlevel 3, then DEL with /? sends its usage to nul. The batch therefore prints a
  // single 3, and only if showing the usage did not reset the errorlevel.
  RunResult r = runDoscmd(folder, {"t.bat"});
  EXPECT_EQ(r.output, "3\r\n");
  EXPECT_TRUE(folder.exists("keep.txt"));
}

// Files with set times (minutes after 2024-03-05 14:00 UTC) so that listings are exact.
void writeDated(const TempFolder& folder, const std::vector<std::pair<File, int>>& files) {
  // The order of the list matters. Making a file changes the time of the folder it lies in, so a
  // folder whose time counts must be listed after its contents, as DirSwitches does by naming
  // "sub/" again after "sub/b.txt".
  for (const auto& [f, minutes] : files) {
    writeFiles(folder, {f});
    // The time is built in UTC, so a listing shows the same hour only when the command runs with
    // TZ set to UTC.
    std::chrono::system_clock::time_point utc = std::chrono::sys_days{std::chrono::March / 5 / 2024} +
                                                std::chrono::hours(14) + std::chrono::minutes(minutes);
    // A folder is marked by a closing slash in the list. The slash is taken off before the path is
    // built for setting the time.
    std::string name = f.name;
    if (name.ends_with("/")) name.pop_back();
    // The file clock may count from another epoch than the system clock, so the time is converted
    // and not just cast.
    std::filesystem::last_write_time(folder.path() + "/" + name, std::filesystem::file_time_type::clock::from_sys(utc));
  }
}

// Everything before the free space, which is the host's.
std::string withoutFreeSpace(const std::string& output) {
  // Searching from the end finds the last such phrase, and the cut is made after the line break in
  // front of it. From "4 bytes\r\n  900 bytes free\r\n" the part up to and including "4 bytes\r\n"
  // stays. Output without the phrase, as from DIR /B, comes back whole.
  size_t at = output.rfind(" bytes free");
  if (at == std::string::npos) return output;
  return output.substr(0, output.rfind("\r\n", at) + 2);
}

// Name order gives A.TXT, C.DAT, SUB, while extension, size and date each give SUB, C.DAT, A.TXT.
// A sort switch that did nothing would therefore show at once. Keep this when changing the sizes
// or minutes: A.TXT has to stay the largest and newest, and SUB the oldest.
TEST(InternalCommandsTest, DirSwitches) {
  TempFolder folder;
  // "sub/" comes a second time because writing b.txt into it changed its time. The second entry
  // puts it back to minute 0, which the /od row needs to list SUB first.
  writeDated(folder, {{{"sub/deep/", nullptr}, 0},
                      {{"sub/b.txt", "bb"}, 1},
                      {{"sub/", nullptr}, 0},
                      {{"c.dat", "ccc"}, 2},
                      {{"a.txt", "aaaa"}, 5},
                      {{"h.txt", "h"}, 3}});
  // Hidden after its time is set, H.TXT must be missing from plain listings and appear only in
  // rows whose /A asks for it or leaves the attributes open.
  runDoscmd(folder, {"/C", "attrib +h h.txt"});
  // DIR's header is VOL's: the label line and the same serial number.
  const std::string head = runDoscmd(folder, {"/C", "vol"}).output;
  // The expected texts are glued straight onto this header, so it has to end with a line break.
  // Without one every long listing below would fail, hence the ASSERT.
  ASSERT_TRUE(head.ends_with("\r\n")) << head;
  struct Case {
    const char* line;
    // This is a std::string because some rows are put together at run time from the header that
    // VOL printed.
    std::string expected;
    // Rows that leave this out run with an empty DIRCMD. Where it is given, its switches are taken
    // before those of the line: /-b on the line undoes /b from the variable, and of the two bad
    // switches /q and /z the one on the line is named, being the last.
    const char* dircmd = "";
  } cases[] = {
      {"dir /b", "A.TXT\r\nC.DAT\r\nSUB\r\n"},
      {"dir /b /a", "A.TXT\r\nC.DAT\r\nH.TXT\r\nSUB\r\n"},
      {"dir /b /a:h", "H.TXT\r\n"},
      {"dir /b /ah-d", "H.TXT\r\n"},
      {"dir /b /a-d", "A.TXT\r\nC.DAT\r\nH.TXT\r\n"},
      {"dir /b /ad", "SUB\r\n"},
      {"dir /b /o:-n", "SUB\r\nC.DAT\r\nA.TXT\r\n"},
      {"dir /b /oe", "SUB\r\nC.DAT\r\nA.TXT\r\n"},
      {"dir /b /os", "SUB\r\nC.DAT\r\nA.TXT\r\n"},
      {"dir /b /o-s", "A.TXT\r\nC.DAT\r\nSUB\r\n"},
      {"dir /b /od", "SUB\r\nC.DAT\r\nA.TXT\r\n"},
      {"dir /b /o", "SUB\r\nA.TXT\r\nC.DAT\r\n"},
      {"dir /b /l *.txt", "a.txt\r\n"},
      {"dir /s /b", "C:\\A.TXT\r\nC:\\C.DAT\r\nC:\\SUB\r\nC:\\SUB\\B.TXT\r\nC:\\SUB\\DEEP\r\n"},
      {"dir /s /b *.txt", "C:\\A.TXT\r\nC:\\SUB\\B.TXT\r\n"},
      {"dir /s *.txt",
       head + "\r\n Directory of C:\\\r\n\r\nA        TXT             4 03-05-24   2:05p\r\n       1 file(s)              4 bytes\r\n\r\n"
       " Directory of C:\\SUB\r\n\r\nB        TXT             2 03-05-24   2:01p\r\n       1 file(s)              2 bytes\r\n\r\n"
       "Total files listed:\r\n       2 file(s)              6 bytes\r\n"},
      {"dir /w",
       head + " Directory of C:\\\r\n\r\n"
       "A.TXT           C.DAT           [SUB]           \r\n       2 file(s)              7 bytes\r\n"},
      {"dir /l c.dat",
       head + " Directory of c:\\\r\n\r\n"
       "c        dat             3 03-05-24   2:02p\r\n       1 file(s)              3 bytes\r\n"},
      {"dir", "A.TXT\r\nC.DAT\r\nSUB\r\n", "/B"},
      {"dir /-b /o-n *.dat", head + " Directory of C:\\\r\n\r\n"
                             "C        DAT             3 03-05-24   2:02p\r\n       1 file(s)              3 bytes\r\n", "/b"},
      {"dir /s /b *.zip", "File not found\r\n"},
      {"dir /z", "Invalid switch - /Z\r\n"},
      {"dir /a:q", "Invalid switch - /A:Q\r\n"},
      {"dir /bare", "A.TXT\r\nC.DAT\r\nSUB\r\n"},  // a letter takes what follows it
      {"dir /b/o-n/l", "sub\r\nc.dat\r\na.txt\r\n"},
      {"dir /b /a:h /-a", "A.TXT\r\nC.DAT\r\nSUB\r\n"},  // hidden and system left out again
      {"dir /b a.txt c.dat", "C.DAT\r\n"},                  // the last name is the one listed
      {"dir /z /aq", "Invalid switch - /AQ\r\n"},           // the last bad switch is named
      {"dir /aq /z", "Invalid switch - /Z\r\n"},
      {"dir /-", "Invalid switch - /-\r\n"},
      {"dir /-x", "Invalid switch - /-X\r\n"},
      {"dir /b", "A.TXT\r\n", "*.txt"},                       // DIRCMD may name the files too
      {"dir /b c.dat", "C.DAT\r\n", "*.txt"},
      {"dir /b", "Invalid switch - /Q\r\n", "/q"},
      {"dir /z", "Invalid switch - /Z\r\n", "/q"},
  };
  for (const auto& c : cases) {
    // With TZ at UTC the file of minute 5 is listed as 2:05p on any host. DIRCMD is passed even
    // when empty, so a value in the tester's own environment cannot change the result.
    RunResult r = runDoscmd(folder, {"/C", c.line}, "", {{"TZ", "UTC"}, {"DIRCMD", c.dircmd}});
    EXPECT_EQ(withoutFreeSpace(r.output), c.expected) << c.line;
  }
}

// Thirty files give 30 lines with /B: 23 on the first screen and 7 after it, so there is a single
// pause.
TEST(InternalCommandsTest, DirPausesEachScreen) {
  TempFolder folder;
  // Adding 10 keeps each number at two digits, so name order is also number order, from F10.TXT to
  // F39.TXT.
  for (int i = 0; i < 30; ++i) folder.write("f" + std::to_string(i + 10) + ".txt", "x");
  RunResult r = runDoscmd(folder, {"/C", "dir /b /p"}, "xx");
  size_t pause = r.output.find("Press any key to continue . . .\r\n");
  ASSERT_NE(pause, std::string::npos) << r.output;
  // Only the line breaks before the pause are counted. They belong to the 23 names F10 to F32, and
  // the pause message takes the next line of the screen.
  EXPECT_EQ(std::count(r.output.begin(), r.output.begin() + static_cast<long>(pause), '\n'), 23);
  EXPECT_TRUE(r.output.ends_with("F39.TXT\r\n")) << r.output;
  // F32 is the 23rd name, so with no key to read the output has to end at the first pause.
  r = runDoscmd(folder, {"/C", "dir /b /p"}, "");  // no key: the listing stops
  EXPECT_TRUE(r.output.ends_with("F32.TXT\r\nPress any key to continue . . .\r\n")) << r.output;
}

// The rows tell text copying from binary copying by the bytes that arrive. Joining files reads
// them as text unless /B is given, while copying a single file takes it whole unless /A is given.
// In the list of files afterwards, a null text stands for a file that must not exist.
TEST(InternalCommandsTest, Copy) {
  // The text behind the Ctrl+Z reaches the target only in a binary copy, which is how the rows
  // tell the two ways apart. The literal is split in two because the "af" of "after" would
  // otherwise be read as more hex digits of \x1A.
  const File a = {"a.txt", "aa\r\n\x1A" "after"};
  const File b = {"b.txt", "bb\r\n"};
  // Joined as text, a.txt gives "aa\r\n" up to its Ctrl+Z, b.txt gives "bb\r\n", and one Ctrl+Z
  // closes the target. With /B the target is all bytes of both and nothing is added. When b.txt is
  // source and target at once, it is lost before its turn to be read, so only the part from a.txt
  // is left, and the copy still counts as one file.
  runCases({
      {"joined with +", {a, b}, "copy a.txt+b.txt c.txt", nullptr, "A.TXT\r\nB.TXT\r\n        1 file(s) copied\r\n", 0,
       {{"c.txt", "aa\r\nbb\r\n\x1A"}, {"a.txt", a.text}}},
      {"joined as binary", {a, b}, "copy /b a.txt + b.txt c.txt", nullptr, "A.TXT\r\nB.TXT\r\n        1 file(s) copied\r\n", 0,
       {{"c.txt", "aa\r\n\x1A" "afterbb\r\n"}}},
      {"appended to the first", {a, b}, "copy b.txt+a.txt", nullptr, "B.TXT\r\nA.TXT\r\n        1 file(s) copied\r\n", 0,
       {{"b.txt", "bb\r\naa\r\n\x1A"}}},
      {"a pattern onto one file", {a, b, {"sub/", nullptr}}, "copy /b *.txt sub\\all.dat", nullptr,
       "A.TXT\r\nB.TXT\r\n        1 file(s) copied\r\n", 0, {{"sub/all.dat", "aa\r\n\x1A" "afterbb\r\n"}}},
      {"destination among the sources", {a, b}, "copy a.txt+b.txt b.txt /y", nullptr,
       "A.TXT\r\nContent of destination lost before copy\r\n        1 file(s) copied\r\n", 0, {{"b.txt", "aa\r\n\x1A"}}},
      {"joined, nothing found", {}, "copy x.txt+y.txt z.txt", nullptr, "File not found - X.TXT\r\n        0 file(s) copied\r\n", 0,
       {{"z.txt", nullptr}}},
      {"/A source stops at Ctrl+Z", {a}, "copy a.txt /a c.txt /b", nullptr, "        1 file(s) copied\r\n", 0,
       {{"c.txt", "aa\r\n"}}},
      {"/A target gets Ctrl+Z", {b}, "copy b.txt c.txt /a", nullptr, "        1 file(s) copied\r\n", 0, {{"c.txt", "bb\r\n\x1A"}}},
      {"typed: overwrite asks", {a, {"c.txt", "old"}}, "copy a.txt c.txt", "n", "Overwrite C.TXT (Yes/No/All)?n\r\n"
       "        0 file(s) copied\r\n", 0, {{"c.txt", "old"}}},
      {"overwrite all", {a, b, {"sub/a.txt", "old"}, {"sub/b.txt", "old"}}, "copy *.txt sub", "a",
       "Overwrite SUB\\A.TXT (Yes/No/All)?a\r\nA.TXT\r\nB.TXT\r\n        2 file(s) copied\r\n", 0, {{"sub/b.txt", b.text}}},
      {"/Y asks nothing", {a, {"c.txt", "old"}}, "copy /y a.txt c.txt", nullptr, "        1 file(s) copied\r\n", 0,
       {{"c.txt", a.text}}},
      {"a batch asks nothing", {a, {"c.txt", "old"}, {"t.bat", "@copy a.txt c.txt\r\n"}}, "t.bat", nullptr,
       "        1 file(s) copied\r\n", 0, {{"c.txt", a.text}}},
      {"/-Y in a batch asks", {a, {"c.txt", "old"}, {"t.bat", "@copy /-y a.txt c.txt\r\n"}}, "t.bat", "y",
       "Overwrite C.TXT (Yes/No/All)?y\r\n        1 file(s) copied\r\n", 0, {{"c.txt", a.text}}},
      {"copy con", {}, "copy con new.txt", "typed\r\nline\r\n\x1A" "not this", "        1 file(s) copied\r\n", 0,
       {{"new.txt", "typed\r\nline\r\n"}}},
      {"copy con to its end of input", {}, "copy con new.txt", "no end", "        1 file(s) copied\r\n", 0,
       {{"new.txt", "no end"}}},
      {"bad switch", {a}, "copy /q a.txt c.txt", nullptr, "Invalid switch - /Q\r\n", 0, {{"c.txt", nullptr}}},
      // /A and /B bind to the file before them, and to the ones after.
      {"/A and /B of each source", {a, b}, "copy a.txt /b + b.txt /a c.txt", nullptr,
       "A.TXT\r\nB.TXT\r\n        1 file(s) copied\r\n", 0, {{"c.txt", "aa\r\n\x1A" "afterbb\r\n\x1A"}}},
      {"the later of /A/B", {a}, "copy a.txt /A/B c.txt", nullptr, "        1 file(s) copied\r\n", 0, {{"c.txt", a.text}}},
      {"the later of /B/A", {a}, "copy a.txt /B/A c.txt", nullptr, "        1 file(s) copied\r\n", 0, {{"c.txt", "aa\r\n\x1A"}}},
      {"/V glued to /Y", {a, {"c.txt", "old"}}, "copy /v/y a.txt c.txt", nullptr, "        1 file(s) copied\r\n", 0,
       {{"c.txt", a.text}}},
      {"too many before a bad switch", {a}, "copy a.txt c.txt d.txt /q", nullptr, "Too many parameters - d.txt\r\n", 0,
       {{"c.txt", nullptr}}},
      {"a bad switch before too many", {a}, "copy a.txt /q c.txt d.txt", nullptr, "Invalid switch - /Q\r\n", 0},
      {"/AB is no switch", {a}, "copy /ab a.txt c.txt", nullptr, "Invalid switch - /AB\r\n", 0},
  });
  // The environment in the second argument holds for both rows: the first shows that COPYCMD's /Y
  // stops the question, the second that /-Y on the line brings it back.
  runCases({{"COPYCMD /Y", {{"a.txt", "new"}, {"c.txt", "old"}}, "copy a.txt c.txt", nullptr, "        1 file(s) copied\r\n", 0,
             {{"c.txt", "new"}}},
            {"/-Y beats COPYCMD", {{"a.txt", "new"}, {"c.txt", "old"}}, "copy a.txt c.txt /-y", "n",
             "Overwrite C.TXT (Yes/No/All)?n\r\n        0 file(s) copied\r\n", 0, {{"c.txt", "old"}}}},
           {{"COPYCMD", "/Y"}});
  // COPYCMD's /-Y, else its /Y, counts wherever it stands in the variable, quoted or glued.
  const char* asks = "Overwrite C.TXT (Yes/No/All)?n\r\n        0 file(s) copied\r\n";
  const char* copies = "        1 file(s) copied\r\n";
  // "/YES" and "x/Y" count because the switch is found by its beginning and in any place. "/Q"
  // holds neither form, so the question is asked as if the variable were not set.
  const std::pair<const char*, const char*> presets[] = {
      {"/y", copies}, {"\"/Y\"", copies}, {"/YES", copies}, {"x/Y", copies}, {"/Y /-Y", asks}, {"/a/-yes", asks}, {"/Q", asks},
  };
  // Each preset needs a runCases call of its own, since the environment applies to the whole call.
  // The key n is offered every time: it answers the question where one is asked, and plays no part
  // where the copy goes ahead.
  for (const auto& [preset, expected] : presets)
    runCases({{preset, {{"a.txt", "new"}, {"c.txt", "old"}}, "copy a.txt c.txt", "n", expected, 0}}, {{"COPYCMD", preset}});
}

// In "input ends" there is one key for two files. The second question gets no answer, which counts
// as no: its line is ended and the file stays. In the "*.*" row the only key answers the question
// about A.TXT, so no general question about deleting everything may come before it.
TEST(InternalCommandsTest, DelAsksForEachFile) {
  runCases({
      {"yes and no", {{"a.txt", "a"}, {"b.txt", "b"}, {"c.dat", "c"}}, "del /p *.txt", "yn",
       "C:\\A.TXT,    Delete (Y/N)?y\r\nC:\\B.TXT,    Delete (Y/N)?n\r\n", 0, {{"a.txt", nullptr}, {"b.txt", "b"}}},
      {"all files, asked one by one", {{"a.txt", "a"}}, "del *.* /p", "y", "C:\\A.TXT,    Delete (Y/N)?y\r\n", 0,
       {{"a.txt", nullptr}}},
      {"input ends", {{"a.txt", "a"}, {"b.txt", "b"}}, "del /p *.txt", "n", "C:\\A.TXT,    Delete (Y/N)?n\r\nC:\\B.TXT,    Delete (Y/N)?\r\n", 0,
       {{"a.txt", "a"}, {"b.txt", "b"}}},
  });
}

// Every file a command writes carries the DOS clock's time, whoever wrote it; a copy keeps
// its source's.
TEST(InternalCommandsTest, WrittenFilesCarryTheDosClock) {
  using namespace std::chrono;
  // Both moments lie years in the past, so a file stamped with the host's present time matches
  // neither of them.
  const sys_seconds source = sys_days{February / 3 / 2001} + hours(4) + minutes(5);
  // This has to name the same moment as the DOS_CLOCK text passed to the command below. Change the
  // two together.
  const sys_seconds clock = sys_days{June / 7 / 1995} + hours(8) + minutes(9);
  struct Case {
    const char* line;
    const char* file;
    sys_seconds expected;
  } cases[] = {
      {"echo hi > new.txt", "new.txt", clock},
      {"echo more >> old.txt", "old.txt", clock},
      {"echo more >> new.txt", "new.txt", clock},
      {"hello > new.txt", "new.txt", clock},  // a host program writes it
      {"find \"a\" old.txt > new.txt", "new.txt", clock},
      {"type old.txt | sort > new.txt", "new.txt", clock},
      {"copy old.txt+old.txt new.txt", "new.txt", clock},
      {"copy old.txt new.txt", "new.txt", source},
      {"xcopy old.txt sub\\", "sub/old.txt", source},
      {"type old.txt > nul", "old.txt", source},
  };
  // Every case gets a fresh folder, so a new.txt made by one row cannot satisfy the next.
  for (const auto& c : cases) {
    TempFolder folder;
    writeFiles(folder, {{"old.txt", "a\r\n"}, {"hello.exe", "#!/bin/sh\necho hi\n"}, {"sub/", nullptr}});
    // The time is set after the files are written, since writing would replace it. An append to
    // old.txt must then move it from the 2001 source time to the 1995 clock.
    std::filesystem::last_write_time(folder.path() + "/old.txt", file_clock::from_sys(source));
    runDoscmd(folder, {"/C", c.line}, "", {{"TZ", "UTC"}, {"DOS_CLOCK", "1995-06-07 08:09"}});
    // Fractions of a second are dropped, so the result can be compared with the whole seconds of
    // the table.
    auto written = time_point_cast<seconds>(file_clock::to_sys(std::filesystem::last_write_time(folder.path() + "/" + c.file)));
    // The DOS clock runs on from its start while the command runs.
    EXPECT_GE(written, c.expected) << c.line;
    // Ten minutes leave room for a slow run, yet keep the two expected times, years apart, from
    // being mixed up.
    EXPECT_LT(written, c.expected + minutes(10)) << c.line;
  }
  // The clock DATE sets in a batch stamps the files after it.
  TempFolder folder;
  // No DOS_CLOCK is given here, so the date can come only from the DATE command in the batch.
  writeFiles(folder, {{"t.bat", "@date 06-07-1995\r\n@echo hi > new.txt\r\n"}});
  runDoscmd(folder, {"t.bat"}, "", {{"TZ", "UTC"}});
  auto written = file_clock::to_sys(std::filesystem::last_write_time(folder.path() + "/new.txt"));
  // DATE sets the day and not the hour, so the time of day is cut off and only the day compared.
  EXPECT_EQ(floor<days>(written), sys_days{June / 7 / 1995});
}

}  // namespace
}  // namespace command_test
