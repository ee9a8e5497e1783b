// The DOS programs and the internal commands a DOS user types, run by the built doscmd in
// a temporary drive C:, checked by output, errorlevel and the files left on the host.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/command/program_cases.h"

namespace command_test {
namespace {

using run_program::binary;
using run_program::RunResult;
using run_program::TempFolder;

// Runs the built doscmd on one command line or batch at a time and checks what it prints, its exit
// status and the files it leaves on the host. Many tests give runCases a table of rows: title,
// files, command line, standard input, expected output, status and, in some, files to look at
// afterwards. Tests that need several commands on the same files use a TempFolder and runDoscmd,
// and there the order of calls matters. The literal is split after \x1A because a and f would be
// read as hex digits.
const File kFruit = {"fruit.txt", "apple\r\nBanana\r\ncherry apple\r\n\x1A" "after the end apple\r\n"};
const File kNone = {"none.txt", "nothing here\r\n"};

// FIND's status is 0 when a line was selected, 1 when none was and 2 for an error; a missing file
// gives 2 even though another file on the line has matches. The text after the 0x1A byte in kFruit
// must not be searched: /c counts 2 lines with apple, where reading on would count 3.
TEST(DosProgramsTest, Find) {
  // In the row with a quote inside the string the outer quotes delimit it and each doubled quote
  // inside stands for one, so the search is for hi together with its quotes. The standard input
  // row mixes a bare newline, a CR LF and a last line without an end, and the numbering must still
  // give 2 and 3.
  runCases({
      {"lines with the string", {kFruit}, "find \"apple\" fruit.txt", nullptr,
       "\r\n---------- FRUIT.TXT\r\napple\r\ncherry apple\r\n", 0},
      {"count in each file", {kFruit, kNone}, "find /c \"apple\" fruit.txt none.txt", nullptr,
       "\r\n---------- FRUIT.TXT: 2\r\n\r\n---------- NONE.TXT: 0\r\n", 0},
      {"numbers, any case", {kFruit}, "find /n /i \"BANANA\" fruit.txt", nullptr,
       "\r\n---------- FRUIT.TXT\r\n[2]Banana\r\n", 0},
      {"lines without it", {kFruit}, "find /v \"apple\" fruit.txt", nullptr, "\r\n---------- FRUIT.TXT\r\nBanana\r\n", 0},
      {"case counts without /I", {kFruit}, "find \"banana\" fruit.txt", nullptr, "\r\n---------- FRUIT.TXT\r\n", 1},
      {"wildcards", {kFruit, kNone}, "find /c \"e\" *.txt", nullptr,
       "\r\n---------- FRUIT.TXT: 2\r\n\r\n---------- NONE.TXT: 1\r\n", 0},
      {"quote inside the string", {{"q.txt", "say \"hi\"\r\nno\r\n"}}, "find \"\"\"hi\"\"\" q.txt", nullptr,
       "\r\n---------- Q.TXT\r\nsay \"hi\"\r\n", 0},
      {"standard input", {}, "find /n \"b\"", "a\nb\r\nabc", "[2]b\r\n[3]abc\r\n", 0},
      {"count of a pipe", {kFruit}, "type fruit.txt | find /c \"apple\"", nullptr, "2\r\n", 0},
      {"nothing piped in", {}, "find \"x\"", "", "", 1},
      {"missing file", {kFruit}, "find \"apple\" nofile.txt fruit.txt", nullptr,
       "File not found - NOFILE.TXT\r\n\r\n---------- FRUIT.TXT\r\napple\r\ncherry apple\r\n", 2},
      {"string not quoted", {kFruit}, "find apple fruit.txt", nullptr, "FIND: Parameter format not correct\r\n", 2},
      {"no string", {}, "find", nullptr, "FIND: Parameter format not correct\r\n", 2},
      {"unknown switch", {kFruit}, "find /x \"a\" fruit.txt", nullptr, "FIND: Invalid switch\r\n", 2},
      {"glued switches", {kFruit}, "find /c/i \"APPLE\" fruit.txt", nullptr, "\r\n---------- FRUIT.TXT: 2\r\n", 0},
      {"a switch and more", {kFruit}, "find /cx \"a\" fruit.txt", nullptr, "FIND: Invalid switch\r\n", 2},
      // After the string the switches are passed over, known or not.
      {"switches after the string", {kFruit}, "find \"Ban\" /c fruit.txt /x", nullptr, "\r\n---------- FRUIT.TXT\r\nBanana\r\n", 0},
      // A host program of the same name never answers: FIND is DOS's.
      {"ahead of the host's find", {kFruit}, "FIND.EXE /C \"Ban\" FRUIT.TXT", nullptr, "\r\n---------- FRUIT.TXT: 1\r\n", 0},
  });
}

// IF ERRORLEVEL n holds for n and above, so a match has to be tested as not errorlevel 1. The
// batch ends with status 2, that of the last FIND, because the IF and ECHO after it leave the
// errorlevel alone.
TEST(DosProgramsTest, FindInBatchWithErrorlevel) {
  runCases({
      {"found and not found",
       {kFruit, {"t.bat", "@echo off\r\nfind \"cherry\" fruit.txt > nul\r\nif not errorlevel 1 echo has cherry\r\n"
                          "find \"kiwi\" fruit.txt > nul\r\nif errorlevel 1 echo no kiwi\r\n"
                          "find \"x\" gone.txt > nul\r\nif errorlevel 2 echo error\r\n"}},
       "t.bat", nullptr, "has cherry\r\nno kiwi\r\nerror\r\n", 2},
  });
}


// The attribute byte as the layer keeps it on the host: the owner-write bit for read-only,
// "user.DOSATTRIB" for hidden, system and archive.
std::string hostAttributes(const TempFolder& folder, const std::string& name) {
  std::string path = folder.path() + "/" + name;
  char value[32] = {};
  ssize_t n = ::getxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value - 1);
  // A file without the attribute makes getxattr return -1, and an empty value returns 0; both read
  // as none. So does a value too long for the buffer, since the call then fails as well.
  std::string stored = n > 0 ? std::string(value, static_cast<size_t>(n)) : "none";
  auto perms = std::filesystem::status(path).permissions();
  bool writable = (perms & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
  return stored + (writable ? " rw" : " ro");
}

// A bare ATTRIB lists the files of the current folder and leaves out sub/y.txt; /s goes down the
// tree and shows a folder's own files before those of its subfolders. The steps further down check
// the stored attributes as well as the text.
TEST(DosProgramsTest, Attrib) {
  const File x = {"x.txt", "x"};
  runCases({
      {"shows", {x, {"sub/y.txt", "y"}}, "attrib", nullptr, "  A          C:\\X.TXT\r\n", 0},
      {"sets and shows", {x}, "attrib +r +h x.txt", nullptr, "", 0},
      {"subfolders", {x, {"sub/y.txt", "y"}, {"sub/deep/z.txt", "z"}}, "attrib /s *.txt", nullptr,
       "  A          C:\\X.TXT\r\n  A          C:\\SUB\\Y.TXT\r\n  A          C:\\SUB\\DEEP\\Z.TXT\r\n", 0},
      {"missing", {x}, "attrib nofile.txt", nullptr, "File not found - C:\\NOFILE.TXT\r\n", 1},
      {"bad attribute", {x}, "attrib +q x.txt", nullptr, "Invalid parameter - +Q\r\n", 1},
  });
  TempFolder folder;
  writeFiles(folder, {{"x.txt", "x"}, {"sub/", nullptr}});
  // The steps work on one file, so each starts from what the one before left. 0x23 is read-only 1,
  // hidden 2 and archive 0x20, which the new file had already. A hidden or system file is refused
  // a change unless the command also clears that attribute: -r alone leaves 0x23, while -h -r -a
  // +s goes through and leaves 0x4.
  struct Step {
    const char* line;
    const char* output;
    const char* host;  // the file's attributes on the host afterwards
  } steps[] = {
      {"attrib +r +h x.txt", "", "0x23 ro"},
      {"attrib", "  A    HR    C:\\X.TXT\r\n", "0x23 ro"},
      {"attrib -r x.txt", "Not resetting hidden file C:\\X.TXT\r\n", "0x23 ro"},
      {"attrib -h -r -a +s x.txt", "", "0x4 rw"},
      {"attrib -a x.txt", "Not resetting system file C:\\X.TXT\r\n", "0x4 rw"},
      {"attrib -s x.txt", "", "0x0 rw"},
      {"attrib +a X.TXT", "", "0x20 rw"},
  };
  for (const auto& s : steps) {
    RunResult r = runDoscmd(folder, {"/C", s.line});
    EXPECT_EQ(r.output, s.output) << s.line;
    EXPECT_EQ(hostAttributes(folder, "x.txt"), s.host) << s.line;
  }
  // A folder brings no archive mark of its own, so hiding it stores 0x2 alone, where a new file
  // would also keep its 0x20.
  RunResult r = runDoscmd(folder, {"/C", "attrib +h sub"});
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(hostAttributes(folder, "sub"), "0x2 rw");
  EXPECT_EQ(runDoscmd(folder, {"/C", "attrib sub"}).output, "       H     C:\\SUB\r\n");
}

// The status is the position of the chosen key in the list, counted from 1: with abc the key C
// gives 3. In that row x is not offered, so it is answered by the bell and the question waits on.
// With /s the case counts, and A is the second of aA. Bad switches and an input that ends without
// a time-out default give 255, which no position in these lists reaches.
TEST(DosProgramsTest, Choice) {
  runCases({
      {"default keys", {}, "choice Continue", "n", "Continue[Y,N]?N\r\n", 2},
      {"own keys, either case", {}, "choice /c:abc Pick", "xC", "Pick[A,B,C]?\aC\r\n", 3},
      {"keys without colon, no list", {}, "choice /n /cxyz Go?", "y", "Go?Y\r\n", 2},
      {"case-sensitive", {}, "choice /s /c:aA", "Aa", "[a,A]?A\r\n", 2},
      {"quoted text", {}, "choice \"Really /now\"", "y", "Really /now[Y,N]?Y\r\n", 1},
      {"time-out takes the default", {}, "choice /t:n,0 Wait", "", "Wait[Y,N]?N\r\n", 2},
      {"time-out with colon-less form", {}, "choice /c:ync /tc,5", "", "[Y,N,C]?C\r\n", 3},
      {"default not a choice", {}, "choice /t:x,5", "", "CHOICE: Timeout default not in specified (or default) choices.\r\n",
       255},
      {"bad time-out", {}, "choice /t:y", "", "CHOICE: Incorrect timeout syntax.  Expected form Tc,nn or T:c,nn\r\n", 255},
      {"empty choices", {}, "choice /c:", "", "CHOICE: invalid choice switch syntax. Expected form: /C[:]choices\r\n", 255},
      {"no one to answer", {}, "choice", "", "[Y,N]?\r\n", 255},
  });
}

TEST(DosProgramsTest, ChoiceInBatch) {
  // The batch has to test the highest errorlevel first. The test holds for the number and above,
  // so with 2 before 3 the key c, status 3, would jump to label b.
  const File batch = {"t.bat",
                      "@echo off\r\nchoice /c:abc Which\r\nif errorlevel 3 goto c\r\nif errorlevel 2 goto b\r\n"
                      "echo took a\r\ngoto end\r\n:b\r\necho took b\r\ngoto end\r\n:c\r\necho took c\r\n:end\r\n"};
  runCases({
      {"first", {batch}, "t.bat", "a", "Which[A,B,C]?A\r\ntook a\r\n", 1},
      {"second", {batch}, "t.bat", "b", "Which[A,B,C]?B\r\ntook b\r\n", 2},
      {"third", {batch}, "t.bat", "c", "Which[A,B,C]?C\r\ntook c\r\n", 3},
  });
}

// MOVE asks before it overwrites a file or makes a folder when it was typed, and /Y silences both
// questions. Answering no to an overwrite still ends with status 0, but refusing the folder, or
// input that ends at that question, gives 1 and leaves the sources where they were.
TEST(DosProgramsTest, Move) {
  // What a missing destination means depends on the rest of the line. One file moved to dst is
  // renamed to DST; several files, or a backslash after the name, make it a folder that has to be
  // created first. When the folder sub\dst is refused, sub must not be left behind either. Several
  // files onto one existing file are refused before the first is moved.
  runCases({
      {"into a folder", {{"a.txt", "a"}, {"b.txt", "b"}, {"dst/", nullptr}}, "move *.txt dst", nullptr,
       "C:\\A.TXT => C:\\DST\\A.TXT [ok]\r\nC:\\B.TXT => C:\\DST\\B.TXT [ok]\r\n", 0,
       {{"a.txt", nullptr}, {"b.txt", nullptr}, {"dst/a.txt", "a"}, {"dst/b.txt", "b"}}},
      {"a list, renaming", {{"a.txt", "a"}, {"sub/", nullptr}}, "move a.txt sub\\new.txt", nullptr,
       "C:\\A.TXT => C:\\SUB\\NEW.TXT [ok]\r\n", 0, {{"a.txt", nullptr}, {"sub/new.txt", "a"}}},
      {"comma list", {{"a.txt", "a"}, {"b.txt", "b"}, {"dst/", nullptr}}, "move a.txt,b.txt dst\\", nullptr,
       "C:\\A.TXT => C:\\DST\\A.TXT [ok]\r\nC:\\B.TXT => C:\\DST\\B.TXT [ok]\r\n", 0, {{"dst/b.txt", "b"}}},
      {"renames a folder", {{"old/x.txt", "x"}}, "move old new", nullptr, "C:\\OLD => C:\\NEW [ok]\r\n", 0,
       {{"old", nullptr}, {"new/x.txt", "x"}}},
      {"overwrite asked when typed", {{"a.txt", "new"}, {"dst/a.txt", "old"}}, "move a.txt dst", "n",
       "Overwrite C:\\DST\\A.TXT (Yes/No/All)?n\r\n", 0, {{"a.txt", "new"}, {"dst/a.txt", "old"}}},
      {"overwrite yes", {{"a.txt", "new"}, {"dst/a.txt", "old"}}, "move a.txt dst", "y",
       "Overwrite C:\\DST\\A.TXT (Yes/No/All)?y\r\nC:\\A.TXT => C:\\DST\\A.TXT [ok]\r\n", 0,
       {{"a.txt", nullptr}, {"dst/a.txt", "new"}}},
      {"/Y asks nothing", {{"a.txt", "new"}, {"dst/a.txt", "old"}}, "move /y a.txt dst", nullptr,
       "C:\\A.TXT => C:\\DST\\A.TXT [ok]\r\n", 0, {{"dst/a.txt", "new"}}},
      {"several onto one file", {{"a.txt", "a"}, {"b.txt", "b"}, {"c.dat", "c"}}, "move *.txt c.dat", nullptr,
       "Cannot move multiple files to a single file\r\n", 1, {{"a.txt", "a"}, {"c.dat", "c"}}},
      {"several to a missing folder: made", {{"a.txt", "a"}, {"b.txt", "b"}}, "move *.txt dst", "y",
       "Make directory \"C:\\DST\"? [yn] y\r\nC:\\A.TXT => C:\\DST\\A.TXT [ok]\r\nC:\\B.TXT => C:\\DST\\B.TXT [ok]\r\n", 0,
       {{"a.txt", nullptr}, {"dst/a.txt", "a"}, {"dst/b.txt", "b"}}},
      {"a list to a missing folder: not made", {{"a.txt", "a"}, {"b.txt", "b"}}, "move a.txt,b.txt sub\\dst", "n",
       "Make directory \"C:\\SUB\\DST\"? [yn] n\r\n", 1, {{"a.txt", "a"}, {"sub", nullptr}}},
      {"input ends at the question", {{"a.txt", "a"}, {"b.txt", "b"}}, "move *.txt dst", "",
       "Make directory \"C:\\DST\"? [yn] \r\n", 1, {{"a.txt", "a"}, {"dst", nullptr}}},
      {"/Y makes it without asking", {{"a.txt", "a"}, {"b.txt", "b"}}, "move /y *.txt dst", nullptr,
       "C:\\A.TXT => C:\\DST\\A.TXT [ok]\r\nC:\\B.TXT => C:\\DST\\B.TXT [ok]\r\n", 0, {{"dst/b.txt", "b"}}},
      {"one file into a missing folder", {{"a.txt", "a"}}, "move a.txt dst\\", "y",
       "Make directory \"C:\\DST\"? [yn] y\r\nC:\\A.TXT => C:\\DST\\A.TXT [ok]\r\n", 0, {{"dst/a.txt", "a"}}},
      {"one file to a missing name: renamed", {{"a.txt", "a"}}, "move a.txt dst", nullptr,
       "C:\\A.TXT => C:\\DST [ok]\r\n", 0, {{"a.txt", nullptr}, {"dst", "a"}}},
      {"missing source", {}, "move nofile.txt x.txt", nullptr, "File not found - C:\\NOFILE.TXT\r\n", 1},
      {"one argument", {{"a.txt", "a"}}, "move a.txt", nullptr, "Required parameter missing\r\n", 1},
  });
  // COPYCMD set to /-Y brings both questions back inside a batch, so these rows supply an n on
  // standard input and expect the old state to remain.
  runCases({{"COPYCMD /-Y asks in a batch too", {{"a.txt", "new"}, {"dst/a.txt", "old"}, {"t.bat", "@move a.txt dst\r\n"}},
             "t.bat", "n", "Overwrite C:\\DST\\A.TXT (Yes/No/All)?n\r\n", 0, {{"dst/a.txt", "old"}}},
            {"COPYCMD /-Y asks for the folder in a batch", {{"a.txt", "a"}, {"b.txt", "b"}, {"t.bat", "@move *.txt dst\r\n"}},
             "t.bat", "n", "Make directory \"C:\\DST\"? [yn] n\r\n", 1, {{"dst", nullptr}}}},
           {{"COPYCMD", "/-Y"}});
  // These are the same two batches without COPYCMD. No input is given, as neither question may be
  // asked here.
  runCases({{"a batch overwrites without asking", {{"a.txt", "new"}, {"dst/a.txt", "old"}, {"t.bat", "@move a.txt dst\r\n"}},
             "t.bat", nullptr, "C:\\A.TXT => C:\\DST\\A.TXT [ok]\r\n", 0, {{"dst/a.txt", "new"}}},
            {"a batch makes the folder without asking", {{"a.txt", "a"}, {"b.txt", "b"}, {"t.bat", "@move *.txt dst\r\n"}},
             "t.bat", nullptr, "C:\\A.TXT => C:\\DST\\A.TXT [ok]\r\nC:\\B.TXT => C:\\DST\\B.TXT [ok]\r\n", 0,
             {{"dst/a.txt", "a"}}}});
}

TEST(DosProgramsTest, Deltree) {
  // The rows start from this same tree. keep.txt matches neither sub nor *.tmp, so it shows that a
  // delete stays within what was named, and sub/deep makes sure that the delete goes below the
  // first level.
  const std::vector<File> tree = {{"sub/a.txt", "a"}, {"sub/deep/b.txt", "b"}, {"keep.txt", "k"}, {"x.tmp", "x"}};
  // Refusing the delete is no error: the status stays 0 and the deepest file is still there. A
  // file is asked about in other words than a folder, and with /Y each name found by the pattern
  // still gets its own line.
  runCases({
      {"asks, yes", tree, "deltree sub", "y", "Delete directory \"SUB\" and all its subdirectories? [yn] y\r\nDeleting SUB...\r\n",
       0, {{"sub", nullptr}, {"keep.txt", "k"}}},
      {"asks, no", tree, "deltree sub", "n", "Delete directory \"SUB\" and all its subdirectories? [yn] n\r\n", 0,
       {{"sub/deep/b.txt", "b"}}},
      {"/Y and files by pattern", tree, "deltree /y sub *.tmp", nullptr, "Deleting SUB...\r\nDeleting X.TMP...\r\n", 0,
       {{"sub", nullptr}, {"x.tmp", nullptr}, {"keep.txt", "k"}}},
      {"a file", tree, "deltree x.tmp", "y", "Delete file \"X.TMP\"? [yn] y\r\nDeleting X.TMP...\r\n", 0, {{"x.tmp", nullptr}}},
      {"nothing named", {}, "deltree", nullptr, "Required parameter missing\r\n", 1},
  });
  // Read-only, hidden and system files go too.
  TempFolder folder;
  writeFiles(folder, {{"sub/r.txt", "r"}, {"sub/h.txt", "h"}});
  // The marks are set by doscmd itself, because hidden and system are kept in the layer's own
  // attribute and not as host permissions.
  runDoscmd(folder, {"/C", "attrib +r sub\\r.txt"});
  runDoscmd(folder, {"/C", "attrib +h +s sub\\h.txt"});
  RunResult r = runDoscmd(folder, {"/C", "deltree /y sub"});
  EXPECT_EQ(r.output, "Deleting SUB...\r\n");
  EXPECT_FALSE(folder.exists("sub"));
}

// Status 0 covers copies made and copies the user declined, 1 means no file was found, 2 that
// input ended at a question, and 4 a command line or source path that cannot be used. The question
// whether the target is a file or a folder comes up when it does not exist and has no backslash at
// its end; an existing dst, or dst\, goes straight on.
TEST(DosProgramsTest, Xcopy) {
  // The empty folder tells /s from /e: with /s alone it must be missing from the target, with /e
  // it must be made. The .dat file lies at the deepest level, so patterns and recursion can be
  // told apart in the list of copied names.
  const std::vector<File> src = {{"src/a.txt", "a"}, {"src/sub/b.txt", "b"}, {"src/sub/deep/c.dat", "c"}, {"src/empty/", nullptr}};
  // The first bad switch is the one reported: with /d:13-45-96 /q the message is about the date
  // and not about /q. Slashes inside a date belong to it, so dst\/s/d:1/1/2000 is a target, /s and
  // one date. The date rows rely on the files having just been created, which puts them after 2000
  // and before 2099.
  runCases({
      {"tree, asking file or folder", src, "xcopy src dst /s", "d",
       "Does DST specify a file name\r\nor directory name on the target\r\n(F = file, D = directory)?d\r\n"
       "Reading source file(s)...\r\nSRC\\A.TXT\r\nSRC\\SUB\\B.TXT\r\nSRC\\SUB\\DEEP\\C.DAT\r\n        3 File(s) copied\r\n",
       0, {{"dst/a.txt", "a"}, {"dst/sub/deep/c.dat", "c"}, {"dst/empty", nullptr}, {"src/a.txt", "a"}}},
      {"empty folders too", src, "xcopy src\\*.* dst\\ /s /e", nullptr,
       "Reading source file(s)...\r\nSRC\\A.TXT\r\nSRC\\SUB\\B.TXT\r\nSRC\\SUB\\DEEP\\C.DAT\r\n        3 File(s) copied\r\n", 0,
       {{"dst/empty/", ""}}},
      {"one folder", src, "xcopy src\\*.txt dst\\", nullptr, "Reading source file(s)...\r\nSRC\\A.TXT\r\n        1 File(s) copied\r\n",
       0, {{"dst/a.txt", "a"}, {"dst/sub", nullptr}}},
      {"onto a file", src, "xcopy src\\a.txt new.txt", "f",
       "Does NEW.TXT specify a file name\r\nor directory name on the target\r\n(F = file, D = directory)?f\r\n"
       "Reading source file(s)...\r\nSRC\\A.TXT\r\n        1 File(s) copied\r\n",
       0, {{"new.txt", "a"}}},
      {"prompt per file", src, "xcopy src dst\\ /p", "n", "Reading source file(s)...\r\nSRC\\A.TXT (Y/N)?n\r\n        0 File(s) copied\r\n",
       0, {{"dst/a.txt", nullptr}}},
      {"overwrite: no", {{"src/a.txt", "new"}, {"dst/a.txt", "old"}}, "xcopy src dst", "n",
       "Reading source file(s)...\r\nOverwrite DST\\A.TXT (Yes/No/All)?n\r\n        0 File(s) copied\r\n", 0, {{"dst/a.txt", "old"}}},
      {"overwrite: /Y", {{"src/a.txt", "new"}, {"dst/a.txt", "old"}}, "xcopy src dst /y", nullptr,
       "Reading source file(s)...\r\nSRC\\A.TXT\r\n        1 File(s) copied\r\n", 0, {{"dst/a.txt", "new"}}},
      {"nothing found", src, "xcopy src\\*.zip dst\\", nullptr,
       "Reading source file(s)...\r\nFile not found - SRC\\*.ZIP\r\n        0 File(s) copied\r\n", 1},
      {"wait for a key", src, "xcopy src\\a.txt dst\\ /w", "x",
       "Press any key to begin copying file(s)\r\nReading source file(s)...\r\nSRC\\A.TXT\r\n        1 File(s) copied\r\n", 0},
      {"ended at the question", src, "xcopy src dst", "", "Does DST specify a file name\r\nor directory name on the target\r\n"
       "(F = file, D = directory)?\r\n", 2},
      {"cyclic", src, "xcopy src src\\sub\\x /s", nullptr, "Cannot perform a cyclic copy\r\n", 4},
      {"bad switch", src, "xcopy src dst /q", nullptr, "Invalid parameter - /Q\r\n", 4},
      {"a flag is the whole switch", src, "xcopy src dst /ss", nullptr, "Invalid parameter - /SS\r\n", 4},
      {"a date that is none", src, "xcopy src dst /d:13-45-96 /q", nullptr, "Invalid date\r\n", 4},
      {"bad source folder", src, "xcopy nodir\\*.* dst", nullptr, "Invalid path\r\n", 4},
      {"no source", {}, "xcopy", nullptr, "Invalid number of parameters\r\n", 4},
      {"three names", src, "xcopy src dst other", nullptr, "Invalid number of parameters\r\n", 4},
      {"since a date, slashes in it", src, "xcopy src\\*.txt dst\\/s/d:1/1/2000", nullptr,
       "Reading source file(s)...\r\nSRC\\A.TXT\r\nSRC\\SUB\\B.TXT\r\n        2 File(s) copied\r\n", 0},
      {"since a date", src, "xcopy src\\*.txt dst\\ /d:01-01-2099", nullptr,
       "Reading source file(s)...\r\nFile not found - SRC\\*.TXT\r\n        0 File(s) copied\r\n", 1},
  });
}

// The archive bit through the layer: /A copies only marked files, /M also clears the mark.
TEST(DosProgramsTest, XcopyArchiveBit) {
  TempFolder folder;
  writeFiles(folder, {{"src/a.txt", "a"}, {"src/b.txt", "b"}});
  // Both new files count as marked, so b.txt is unmarked here to give XCOPY something to leave
  // out.
  runDoscmd(folder, {"/C", "attrib -a src\\b.txt"});
  RunResult r = runDoscmd(folder, {"/C", "xcopy src d1\\ /a"});
  EXPECT_EQ(r.output, "Reading source file(s)...\r\nSRC\\A.TXT\r\n        1 File(s) copied\r\n");
  EXPECT_EQ(hostAttributes(folder, "src/a.txt"), "none rw");  // a new host file counts as changed
  // The /a copy before this left a.txt marked, so /m finds it again. This time the mark is
  // cleared, and the host file, which had no stored attribute, now has 0x0.
  r = runDoscmd(folder, {"/C", "xcopy src d2\\ /m"});
  EXPECT_EQ(r.output, "Reading source file(s)...\r\nSRC\\A.TXT\r\n        1 File(s) copied\r\n");
  EXPECT_EQ(hostAttributes(folder, "src/a.txt"), "0x0 rw");
  EXPECT_TRUE(folder.exists("d2/a.txt"));
  EXPECT_FALSE(folder.exists("d2/b.txt"));
  // Neither file is marked any more, so nothing is found to copy and the status is 1.
  r = runDoscmd(folder, {"/C", "xcopy src d3\\ /m"});
  EXPECT_EQ(r.status, 1);
}

// DIR has to see the copied tree within the same batch, and it lists the folder SUB before the
// file inside it. The first XCOPY must not print failed. The second finds no .zip file, and its 1
// is still the batch's status after the IF and ECHO that follow.
TEST(DosProgramsTest, XcopyThenDirInBatch) {
  runCases({
      {"xcopy /s then dir /s /b",
       {{"src/a.txt", "a"}, {"src/sub/b.txt", "b"},
        {"t.bat", "@echo off\r\nxcopy src dst\\ /s > nul\r\nif errorlevel 1 echo failed\r\ndir dst /s /b\r\n"
                  "xcopy src\\*.zip dst\\ > nul\r\nif errorlevel 1 echo none\r\n"}},
       "t.bat", nullptr, "C:\\DST\\A.TXT\r\nC:\\DST\\SUB\r\nC:\\DST\\SUB\\B.TXT\r\nnone\r\n", 1},
  });
}

TEST(DosProgramsTest, Tree) {
  const std::vector<File> tree = {{"s/f.txt", "f"}, {"s/a/g.txt", "g"}, {"s/a/x/", nullptr}, {"s/b/h.txt", "h"}};
  TempFolder folder;
  // The serial number is not known in advance, so VOL is asked for it. The cut after the last
  // space keeps the CR LF, which is why head needs no line end of its own.
  std::string serial = runDoscmd(folder, {"/C", "vol"}).output;
  serial = serial.substr(serial.rfind(' ') + 1);  // "XXXX-XXXX\r\n"
  const std::string head = "Directory PATH listing\r\nVolume Serial Number is " + serial;
  // The /a row draws the same tree with plain characters, so the two can be read side by side.
  // Literals are split before A and B because those letters would extend the hex escape; X is no
  // hex digit and can follow directly. In the /f row H.TXT has no bar before it, since B is the
  // last folder.
  struct Case {
    const char* line;
    std::string expected;
    int status;
  } cases[] = {
      {"tree s", head + "C:\\S\r\n\xC3\xC4\xC4\xC4" "A\r\n\xB3   \xC0\xC4\xC4\xC4X\r\n\xC0\xC4\xC4\xC4" "B\r\n", 0},
      {"tree s /a", head + "C:\\S\r\n+---A\r\n|   \\---X\r\n\\---B\r\n", 0},
      {"tree s /f /a", head + "C:\\S\r\n|   F.TXT\r\n|\r\n+---A\r\n|   |   G.TXT\r\n|   |\r\n|   \\---X\r\n\\---B\r\n"
                              "        H.TXT\r\n\r\n", 0},
      {"tree s\\a\\x", head + "C:\\S\\A\\X\r\n\r\nNo subdirectories exist\r\n", 0},
      {"tree nodir", "Invalid path - NODIR\r\n", 1},
      {"tree /q", "Invalid switch - /Q\r\n", 1},
  };
  // The serial was read while the folder was still empty, so the cases also need it to stay the
  // same once files are there.
  writeFiles(folder, tree);
  for (const auto& c : cases) {
    RunResult r = runDoscmd(folder, {"/C", c.line});
    EXPECT_EQ(r.output, c.expected) << c.line;
    EXPECT_EQ(r.status, c.status) << c.line;
  }
}

// FC returns 0 for equal files, 1 for a difference and 2 when it cannot compare at all, as with a
// bad switch, a missing file or a single name. A failed resync counts as a difference. Line
// comparison is the default, but two .exe files are compared byte by byte without /b.
TEST(DosProgramsTest, Fc) {
  // The line one and its CR LF fill bytes 0 to 4, so in the binary row the first difference, t
  // against T, is at 00000005. With /c the second lines are equal, and the extra line five at the
  // end of q.txt is what remains.
  const File p = {"p.txt", "one\r\ntwo\r\nthree\r\nfour\r\n"};
  const File q = {"q.txt", "one\r\nTWO\r\nthree\r\nfour\r\nfive\r\n"};
  const File odd = {"a.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n"}, even = {"b.txt", "1\r\nX\r\n3\r\nY\r\n5\r\n"};
  // Three lines stand between s and e in the first file and none in the second. A buffer of three
  // lines holds them and the files meet again at e; a buffer of two does not, and the comparison
  // ends with the resync message.
  const File three = {"a.txt", "s\r\n1\r\n2\r\n3\r\ne\r\n"}, ends = {"b.txt", "s\r\ne\r\n"};
  // Tabs are expanded before lines are compared and shown: ab is two characters, so the tab after
  // it becomes six blanks and c lands after column eight. /t leaves tabs alone, which makes the
  // same pair of lines differ. /w takes any run of blanks and tabs as equal.
  runCases({
      {"the same", {p}, "fc p.txt p.txt", nullptr, "Comparing files P.TXT and P.TXT\r\nFC: no differences encountered\r\n\r\n", 0},
      {"differences with the lines around", {p, q}, "fc p.txt q.txt", nullptr,
       "Comparing files P.TXT and Q.TXT\r\n***** P.TXT\r\none\r\ntwo\r\nthree\r\n***** Q.TXT\r\none\r\nTWO\r\nthree\r\n*****\r\n\r\n"
       "***** P.TXT\r\nfour\r\n***** Q.TXT\r\nfour\r\nfive\r\n*****\r\n\r\n", 1},
      {"ignoring case, numbered", {p, q}, "fc /c /n p.txt q.txt", nullptr,
       "Comparing files P.TXT and Q.TXT\r\n***** P.TXT\r\n    4:  four\r\n***** Q.TXT\r\n    4:  four\r\n    5:  five\r\n*****\r\n\r\n", 1},
      {"squeezed blanks", {{"a.txt", "x  y\r\n"}, {"b.txt", "x\ty\r\n"}}, "fc /w a.txt b.txt", nullptr,
       "Comparing files A.TXT and B.TXT\r\nFC: no differences encountered\r\n\r\n", 0},
      {"first and last of a block", {{"a.txt", "s\r\n1\r\n2\r\n3\r\n4\r\ne\r\n"}, {"b.txt", "s\r\ne\r\n"}}, "fc /a a.txt b.txt", nullptr,
       "Comparing files A.TXT and B.TXT\r\n***** A.TXT\r\ns\r\n...\r\ne\r\n***** B.TXT\r\ns\r\ne\r\n*****\r\n\r\n", 1},
      {"binary", {p, q}, "fc /b p.txt q.txt", nullptr,
       "Comparing files P.TXT and Q.TXT\r\n00000005: 74 54\r\n00000006: 77 57\r\n00000007: 6F 4F\r\nFC: Q.TXT longer than P.TXT\r\n\r\n", 1},
      {"programs compare as bytes", {{"a.exe", "AB"}, {"b.exe", "AC"}}, "fc a.exe b.exe", nullptr,
       "Comparing files A.EXE and B.EXE\r\n00000001: 42 43\r\n\r\n", 1},
      {"in step after two lines by default", {odd, even}, "fc a.txt b.txt", nullptr,
       "Comparing files A.TXT and B.TXT\r\n***** A.TXT\r\n1\r\n2\r\n3\r\n4\r\n5\r\n***** B.TXT\r\n1\r\nX\r\n3\r\nY\r\n5\r\n"
       "*****\r\n\r\n", 1},
      {"/1: in step after one line", {odd, even}, "fc /1 a.txt b.txt", nullptr,
       "Comparing files A.TXT and B.TXT\r\n***** A.TXT\r\n1\r\n2\r\n3\r\n***** B.TXT\r\n1\r\nX\r\n3\r\n*****\r\n\r\n"
       "***** A.TXT\r\n3\r\n4\r\n5\r\n***** B.TXT\r\n3\r\nY\r\n5\r\n*****\r\n\r\n", 1},
      {"/LB3: three mismatched lines fit", {three, ends}, "fc /lb3 a.txt b.txt", nullptr,
       "Comparing files A.TXT and B.TXT\r\n***** A.TXT\r\ns\r\n1\r\n2\r\n3\r\ne\r\n***** B.TXT\r\ns\r\ne\r\n*****\r\n\r\n", 1},
      {"/LB2: they do not", {three, ends}, "fc /LB2 a.txt b.txt", nullptr,
       "Comparing files A.TXT and B.TXT\r\nResync failed.  Files are too different.\r\n", 1},
      {"tabs expand to every eighth column", {{"a.txt", "x\ty\r\n"}, {"b.txt", "x       y\r\n"}}, "fc a.txt b.txt", nullptr,
       "Comparing files A.TXT and B.TXT\r\nFC: no differences encountered\r\n\r\n", 0},
      {"and show expanded", {{"a.txt", "ab\tc\r\n"}, {"b.txt", "ab\td\r\n"}}, "fc a.txt b.txt", nullptr,
       "Comparing files A.TXT and B.TXT\r\n***** A.TXT\r\nab      c\r\n***** B.TXT\r\nab      d\r\n*****\r\n\r\n", 1},
      {"/T keeps them", {{"a.txt", "x\ty\r\n"}, {"b.txt", "x       y\r\n"}}, "fc /t a.txt b.txt", nullptr,
       "Comparing files A.TXT and B.TXT\r\n***** A.TXT\r\nx\ty\r\n***** B.TXT\r\nx       y\r\n*****\r\n\r\n", 1},
      {"a buffer of no lines", {p, q}, "fc /lb0 p.txt q.txt", nullptr, "FC: Invalid switch\r\n", 2},
      {"a resync of no lines", {p, q}, "fc /0 p.txt q.txt", nullptr, "FC: Invalid switch\r\n", 2},
      {"missing file", {p}, "fc p.txt nofile.txt", nullptr, "FC: cannot open NOFILE.TXT - No such file or directory\r\n", 2},
      {"one file", {p}, "fc p.txt", nullptr, "FC: Insufficient number of file specifications\r\n", 2},
  });
}

// Files too different to line up are reported, not compared at any cost.
TEST(DosProgramsTest, FcGivesUpOnFilesTooDifferent) {
  TempFolder folder;
  std::string a, b;
  // Each line carries the letter of its file, so no line of one equals a line of the other and the
  // two can never come back in step.
  for (int i = 0; i < 2100; ++i) {
    a += "a" + std::to_string(i) + "\r\n";
    b += "b" + std::to_string(i) + "\r\n";
  }
  folder.write("a.txt", a);
  folder.write("b.txt", b);
  RunResult r = runDoscmd(folder, {"/C", "fc a.txt b.txt"});
  EXPECT_EQ(r.output, "Comparing files A.TXT and B.TXT\r\nResync failed.  Files are too different.\r\n");
  EXPECT_EQ(r.status, 1);
}

TEST(DosProgramsTest, Sort) {
  // The zz after the 0x1A byte is past the end of the text; if it were read it would turn up in
  // the sorted output.
  const File u = {"u.txt", "cherry\r\nBanana\r\napple\r\n\x1A" "zz\r\n"};
  // Without regard to case Banana falls between apple and cherry, where byte order would put its
  // capital first. With /+2 the lines are compared from the second character, so x3, y1, z2 are
  // ordered by 3, 1, 2 and come out as y1, z2, x3.
  runCases({
      {"file, without case", {u}, "sort u.txt", nullptr, "apple\r\nBanana\r\ncherry\r\n", 0},
      {"reversed, from input", {u}, "sort /r < u.txt", nullptr, "cherry\r\nBanana\r\napple\r\n", 0},
      {"from a column", {{"c.txt", "x3\r\ny1\r\nz2\r\n"}}, "sort /+2 c.txt", nullptr, "y1\r\nz2\r\nx3\r\n", 0},
      {"a pipe into a file", {u}, "type u.txt | sort > s.txt", nullptr, "", 0, {{"s.txt", "apple\r\nBanana\r\ncherry\r\n"}}},
      {"missing file", {}, "sort nofile.txt", nullptr, "SORT: File not found - NOFILE.TXT\r\n", 1},
  });
}

TEST(DosProgramsTest, MorePagesWithConsoleKeys) {
  TempFolder folder;
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  folder.write("long.txt", text);
  folder.write("keys", "0020 00\n");  // the space that turns the page
  // In a pipe MORE's standard input is the text itself, so the key has to come from the type-ahead
  // file. A page is 24 lines and then the prompt; the space shows the other 6 of the 30, and no
  // second prompt follows.
  RunResult r = runDoscmd(folder, {"/C", "type long.txt | more"}, "", {{"DOS_TYPEAHEAD", folder.path() + "/keys"}});
  std::string expected;
  for (int i = 1; i <= 24; ++i) expected += "line " + std::to_string(i) + "\r\n";
  expected += "-- More --\r\n";
  for (int i = 25; i <= 30; ++i) expected += "line " + std::to_string(i) + "\r\n";
  EXPECT_EQ(r.output, expected);
  folder.write("keys", "0003 00\n");  // Ctrl+C ends it
  r = runDoscmd(folder, {"/C", "more long.txt"}, "", {{"DOS_TYPEAHEAD", folder.path() + "/keys"}});
  EXPECT_TRUE(r.output.ends_with("line 24\r\n-- More --\r\n")) << r.output;
  r = runDoscmd(folder, {"/C", "more nofile.txt"});
  EXPECT_EQ(r.output, "File not found - NOFILE.TXT\r\n");
}

// Both ends are included, and a from above to gives an empty string.
std::string numberedLines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

// Without a terminal LINES and COLUMNS give the screen's size; a long line takes the rows
// it wraps to.
TEST(DosProgramsTest, MorePagesByLinesAndColumns) {
  const std::string wide(100, 'w');
  // LINES is 10, which leaves 9 rows of text before the prompt. An empty COLUMNS counts as 80: the
  // wide line takes 2 rows, so 7 numbered lines fit after it. At 40 columns it takes 3 rows and 6
  // lines fit.
  struct Case {
    const char* columns;
    std::string text, shown;
  } cases[] = {
      {"", numberedLines(1, 12), numberedLines(1, 9) + "-- More --\r\n" + numberedLines(10, 12)},
      // 100 characters take 2 rows of 80, 3 of 40.
      {"", wide + "\r\n" + numberedLines(1, 8),
       wide + "\r\n" + numberedLines(1, 7) + "-- More --\r\n" + numberedLines(8, 8)},
      {"40", wide + "\r\n" + numberedLines(1, 8),
       wide + "\r\n" + numberedLines(1, 6) + "-- More --\r\n" + numberedLines(7, 8)},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.write("long.txt", c.text);
    folder.write("keys", "0020 00\n");
    RunResult r = runDoscmd(folder, {"/C", "more long.txt"}, "",
                            {{"DOS_TYPEAHEAD", folder.path() + "/keys"}, {"LINES", "10"}, {"COLUMNS", c.columns}});
    EXPECT_EQ(r.output, c.shown) << "COLUMNS=" << c.columns;
  }
}

// On a terminal its own rows count, whatever LINES says.
TEST(DosProgramsTest, MorePagesByTheTerminalsRows) {
  TempFolder folder;
  folder.write("long.txt", numberedLines(1, 15));
  folder.write("keys", "0020 00\n");
  int master = -1, slave = -1;
  // The terminal is given 12 rows and 80 columns, and LINES is set to 40 below so that the two
  // disagree.
  winsize size{12, 80, 0, 0};
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  termios modes{};
  ::tcgetattr(slave, &modes);
  ::cfmakeraw(&modes);  // the bytes as written
  ::tcsetattr(slave, TCSANOW, &modes);
  // The strings are built before the fork, so the child has just to point to them on its way to
  // execl.
  const std::string doscmd = binary("doscmd"), drives = "C=" + folder.path(), keys = folder.path() + "/keys";
  pid_t pid = ::fork();
  // The child's standard output alone becomes the terminal; its key comes from the type-ahead
  // file. If execl fails, _exit leaves at once, so the copy of the test in the child neither runs
  // on nor cleans up the folder the parent is still using.
  if (pid == 0) {
    ::dup2(slave, STDOUT_FILENO);
    ::setenv("DOS_DRIVES", drives.c_str(), 1);
    ::setenv("DOS_TYPEAHEAD", keys.c_str(), 1);
    ::setenv("LINES", "40", 1);
    ::execl(doscmd.c_str(), "doscmd", "/C", "more long.txt", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(slave);
  std::string output;
  char buf[4096];
  // The parent must have closed its own slave end by now, or this read would wait for ever after
  // the child is gone. Once no slave is open, Linux ends the reading with an error and not with 0,
  // so anything below 1 ends the loop.
  for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) output.append(buf, static_cast<size_t>(n));
  ::close(master);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Twelve rows give 11 lines and the prompt. Had LINES=40 been followed, the 15 lines would have
  // fitted without one.
  EXPECT_EQ(output, numberedLines(1, 11) + "-- More --\r\n" + numberedLines(12, 15));
}

TEST(DosProgramsTest, MemFromTheLayersMemory) {
  TempFolder folder;
  RunResult r = runDoscmd(folder, {"/C", "mem"}, "", {{"DOS_MEMORY_KB", "100"}});
  // The layer gives 100K, so of the 640K of conventional memory 540K count as used. With the 384K
  // reserved the total is 1024K, of which 924K are used, and 100K is 102,400 bytes.
  EXPECT_EQ(r.output,
            "\r\nMemory Type        Total  =   Used  +   Free\r\n"
            "----------------  --------  --------  --------\r\n"
            "Conventional         640K      540K      100K\r\n"
            "Upper                  0K        0K        0K\r\n"
            "Reserved             384K      384K        0K\r\n"
            "Extended (XMS)         0K        0K        0K\r\n"
            "----------------  --------  --------  --------\r\n"
            "Total memory        1024K      924K      100K\r\n\r\n"
            "Total under 1 MB     640K      540K      100K\r\n\r\n"
            "Largest executable program size     100K (102,400 bytes)\r\n"
            "Largest free upper memory block       0K       (0 bytes)\r\n");
  r = runDoscmd(folder, {"/C", "mem /x"});
  EXPECT_EQ(r.output, "Invalid parameter - /X\r\n");
}

// Each switch shows the same memory its own way: COMMAND and MEM, the program running,
// which holds what the layer does not give.
TEST(DosProgramsTest, MemSwitches) {
  // The totals are in bytes here: 640K is 655,360, less the 102,400 free leaves 552,960 used, and
  // the 393,216 reserved bring the used total to 946,176. The listings of /c and /d both end with
  // this text.
  const std::string summary =
      "Memory Summary:\r\n\r\n"
      "  Type of Memory       Total   =     Used    +     Free\r\n"
      "  ----------------  ----------   ----------   ----------\r\n"
      "  Conventional         655,360      552,960      102,400\r\n"
      "  Upper                      0            0            0\r\n"
      "  Reserved             393,216      393,216            0\r\n"
      "  Extended (XMS)             0            0            0\r\n"
      "  ----------------  ----------   ----------   ----------\r\n"
      "  Total memory       1,048,576      946,176      102,400\r\n\r\n"
      "  Total under 1 MB     655,360      552,960      102,400\r\n\r\n"
      "  Largest executable program size     102,400 (100K)\r\n"
      "  Largest free upper memory block           0   (0K)\r\n";
  // MSDOS, COMMAND and MEM must add up to the used conventional memory: 9,520 + 3,184 + 540,256 =
  // 552,960. The K figures are rounded to the nearest, so 540,256 bytes show as 528K and 540,000
  // as 527K.
  const std::string classified =
      "\r\nModules using memory below 1 MB:\r\n\r\n"
      "  Name           Total           =   Conventional   +   Upper Memory\r\n"
      "  --------  ----------------       ----------------     ----------------\r\n"
      "  MSDOS         9,520   (9K)           9,520   (9K)             0   (0K)\r\n"
      "  COMMAND       3,184   (3K)           3,184   (3K)             0   (0K)\r\n"
      "  MEM         540,256 (528K)         540,256 (528K)             0   (0K)\r\n"
      "  Free        102,400 (100K)         102,400 (100K)             0   (0K)\r\n\r\n" +
      summary;
  // Segments count in units of 16 bytes, and the blocks must join without a gap. COMMAND starts at
  // 253 hex, which is byte 9,520, the size of MSDOS. Its 2,928 bytes are B7 hex units, so the
  // environment starts at 30A, and 10 hex units later MEM's begins at 31A.
  const std::string command =
      "\r\nCOMMAND is using the following memory:\r\n\r\n"
      "  Segment  Region       Total         Type\r\n"
      "  -------  ------  ----------------  --------\r\n"
      "   00253               2,928   (3K)  Program\r\n"
      "   0030A                 256   (0K)  Environment\r\n"
      "                   ----------------\r\n"
      "    Total Size:        3,184   (3K)\r\n";
  // A colon ties the name to its switch: after /m: with a blank behind it the name is missing, and
  // the next word is not taken in its place. Without the colon the next word is the name. Long and
  // short forms must give the same text, and a switch with extra letters, such as /pagex, is
  // refused whole.
  struct Case {
    const char* line;
    std::string expected;
    int status;
  } cases[] = {
      {"mem /c", classified, 0},
      {"mem /classify", classified, 0},
      {"mem /f",
       "\r\nFree Conventional Memory:\r\n\r\n  Segment         Total\r\n  -------  ----------------\r\n"
       "   08700     102,400 (100K)\r\n\r\n  Total Free:     102,400 (100K)\r\n\r\nNo upper memory available\r\n", 0},
      {"mem /m command", command, 0},
      {"mem /module:Command", command, 0},
      {"mem /m:mem",
       "\r\nMEM is using the following memory:\r\n\r\n  Segment  Region       Total         Type\r\n"
       "  -------  ------  ----------------  --------\r\n   0031A                 256   (0K)  Environment\r\n"
       "   0032A             540,000 (527K)  Program\r\n                   ----------------\r\n"
       "    Total Size:      540,256 (528K)\r\n", 0},
      {"mem /m himem", "HIMEM is not currently in memory.\r\n", 1},
      {"mem /m", "Required parameter missing\r\n", 1},
      {"mem /free /q", "Invalid parameter - /Q\r\n", 1},
      {"mem /m /c", "/C is not currently in memory.\r\n", 1},  // /M takes the next word, whatever it is
      {"mem /m: command", "Required parameter missing\r\n", 1},
      {"mem command /m:", "Invalid parameter - COMMAND\r\n", 1},  // the first bad word is named
      {"mem /m command more", "Invalid parameter - MORE\r\n", 1},
      {"mem /mx", "Invalid parameter - /MX\r\n", 1},
      {"mem /pagex", "Invalid parameter - /PAGEX\r\n", 1},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    RunResult r = runDoscmd(folder, {"/C", c.line}, "", {{"DOS_MEMORY_KB", "100"}});
    EXPECT_EQ(r.output, c.expected) << c.line;
    EXPECT_EQ(r.status, c.status) << c.line;
  }
  // /D: every block from the vector table up to the free one at the top, 640K in all.
  RunResult r = runDoscmd(folder, {"/C", "mem /d"}, "", {{"DOS_MEMORY_KB", "100"}});
  // A choice of rows is looked for, from the first segment to the free block, so other device
  // lines may change without breaking the test. The free block starts at 8700 hex, which is byte
  // 552,960, the used total.
  for (const char* row : {"   00000       1,024   (1K)                 Interrupt Vector\r\n",
                          "                               CON          System Device Driver\r\n",
                          "   00253       2,928   (3K)    COMMAND      Program\r\n",
                          "   0032A     540,000 (527K)    MEM          Program\r\n",
                          "   08700     102,400 (100K)                 -- Free --\r\n"})
    EXPECT_NE(r.output.find(row), std::string::npos) << row << r.output;
  EXPECT_TRUE(r.output.ends_with(summary)) << r.output;
  // /P: a key after each screen.
  RunResult paged = runDoscmd(folder, {"/C", "mem /d /p"}, "x", {{"DOS_MEMORY_KB", "100"}});
  size_t pause = paged.output.find("Press any key to continue . . .\r\n");
  ASSERT_NE(pause, std::string::npos) << paged.output;
  // Twenty-three lines come before the pause, which takes the next row itself.
  EXPECT_EQ(std::count(paged.output.begin(), paged.output.begin() + static_cast<long>(pause), '\n'), 23);
  std::string unpaged = paged.output;
  // With the one pause cut out, the text has to equal the unpaged run, so a line lost at the page
  // break, or a second pause, fails the comparison.
  unpaged.erase(pause, std::string("Press any key to continue . . .\r\n").size());
  EXPECT_EQ(unpaged, r.output);
}

// The y is there in case FORMAT asks for it, and a.txt has to survive all the same. FORMAT and SYS
// return 1, as they did not do what was asked, so a batch can tell; CHKDSK returns 0.
TEST(DosProgramsTest, DiskProgramsChangeNothing) {
  runCases({
      {"format", {{"a.txt", "a"}}, "format c: /q", "y", "Drives here are folders of this computer: FORMAT changes nothing.\r\n", 1,
       {{"a.txt", "a"}}},
      {"chkdsk", {}, "chkdsk /f", nullptr, "Drives here are folders of this computer: CHKDSK changes nothing.\r\n", 0},
      {"sys", {}, "sys a:", nullptr, "Drives here are folders of this computer: SYS changes nothing.\r\n", 1},
  });
}

// EDIT runs the host's editor on the file's host path, as one argument, never through a shell.
TEST(DosProgramsTest, EditRunsTheHostEditor) {
  TempFolder folder;
  const std::string editor = folder.path() + "/fake-editor";
  folder.write("fake-editor", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$(dirname \"$0\")/args.out\"\nexit 7\n", true);
  folder.write("sub/notes.txt", "x");
  // The value of EDITOR is split at the blank, so --wait arrives as an argument of its own ahead
  // of the file. An empty VISUAL counts as not set.
  RunResult r = runDoscmd(folder, {"/C", "edit sub\\notes.txt"}, "", {{"EDITOR", editor + " --wait"}, {"VISUAL", ""}});
  EXPECT_EQ(r.status, 7);
  EXPECT_EQ(folder.read("args.out"), "[--wait]\n[" + folder.path() + "/sub/notes.txt]\n");
  // VISUAL goes before EDITOR, whose path here could not be started. The file does not exist yet
  // and is passed on even so, and $(b) reaches the editor letter for letter.
  r = runDoscmd(folder, {"/C", "edit a$(b).txt"}, "", {{"VISUAL", editor}, {"EDITOR", "/nonexistent"}});
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(folder.read("args.out"), "[" + folder.path() + "/a$(b).txt]\n");
  r = runDoscmd(folder, {"/C", "edit nodir\\a.txt"}, "", {{"VISUAL", editor}});
  EXPECT_EQ(r.output, "Path not found - NODIR\\A.TXT\r\n");
  EXPECT_EQ(r.status, 1);
  r = runDoscmd(folder, {"/C", "edit sub"}, "", {{"VISUAL", editor}});
  EXPECT_EQ(r.output, "Invalid filename - SUB\r\n");
  // Its switches, and any other, are passed over.
  r = runDoscmd(folder, {"/C", "edit /b/nohi sub\\notes.txt /x"}, "", {{"VISUAL", editor}});
  EXPECT_EQ(r.status, 7);
  EXPECT_EQ(folder.read("args.out"), "[" + folder.path() + "/sub/notes.txt]\n");
  // Switches do not count as names, but the second file does. The message shows it as typed, not
  // in upper case as the path messages do.
  r = runDoscmd(folder, {"/C", "edit /h a.txt /q b.txt"}, "", {{"VISUAL", editor}});
  EXPECT_EQ(r.output, "Too many parameters - b.txt\r\n");
  EXPECT_EQ(r.status, 1);
}

// In safety mode EDIT opens an editor only in its restricted mode, which starts no
// program (vim -Z, nano --restricted), chosen by the name the editor's program really has.
TEST(DosProgramsTest, EditInSafetyModeOpensOnlyARestrictedEditor) {
  TempFolder folder;
  std::string bin = folder.path() + "/bin";
  // Each script logs the name it was called by and its arguments. It uses what the shell has built
  // in, because PATH will hold nothing but this bin folder and dirname would not be found there.
  for (const char* name : {"vim.basic", "nano", "emacs", "nvi"})
    folder.write(std::string("bin/") + name, "#!/bin/sh\necho \"${0##*/} $*\" >> \"${0%/*}/../log\"\n", true);
  // The link shows which name decides: the log has vi, the name that was called, but the -Z
  // belongs to vim, which is found by following the link to vim.basic.
  std::filesystem::create_symlink(bin + "/vim.basic", bin + "/vi");
  folder.write("notes.txt", "x");
  const std::string notes = folder.path() + "/notes.txt";
  // VISUAL's own arguments are kept after the added switch, as the nano row shows. Where the
  // chosen editor has no restricted mode another one is started in its place, and an empty log
  // means that no editor may run, not even those still in bin. The last row has safety mode off,
  // so emacs opens as it is.
  struct Case {
    const char* visual;
    const char* editor;
    bool safety;
    bool restrictable;  // vi (a link to vim) and nano on the PATH
    const char* logged;
  } cases[] = {
      {"", "vi", true, true, "vi -Z "},
      {"nano --nohelp", "emacs", true, true, "nano --restricted --nohelp "},
      {"", "emacs", true, true, "nano --restricted "},  // the first usual editor that has it
      {"emacs", "nvi", true, false, ""},
      {"", "emacs", false, true, "emacs "},
  };
  for (const Case& c : cases) {
    // The scripts append to the log, so it has to go before each row.
    std::filesystem::remove(folder.path() + "/log");
    // The folder is shared, so the removal also holds for the rows after this one; a row that
    // needs vi or nano has to stand before it.
    if (!c.restrictable) {
      std::filesystem::remove(bin + "/nano");
      std::filesystem::remove(bin + "/vi");
    }
    std::vector<std::pair<std::string, std::string>> env = {
        {"VISUAL", c.visual}, {"EDITOR", c.editor}, {"PATH", bin}};
    if (c.safety) env.emplace_back("VORTALIX_SAFETY", "on");
    RunResult r = runDoscmd(folder, {"/C", "edit notes.txt"}, "", env);
    if (*c.logged) {
      EXPECT_EQ(folder.read("log"), c.logged + notes + "\n") << c.editor;
      EXPECT_EQ(r.output, "") << c.editor;
    } else {
      EXPECT_FALSE(folder.exists("log")) << c.editor;
      EXPECT_EQ(r.output, "No editor with a restricted mode found: in safety mode EDIT opens vim or nano only\r\n");
      EXPECT_EQ(r.status, 1);
    }
  }
}

// DOS's own programs come after the current directory and the DOS PATH; a host program of
// the same name stays reachable by its full DOS path.
TEST(DosProgramsTest, SearchOrder) {
  // Each script prints a text of its own, so the output tells which FIND was run.
  const File hostFind = {"bin/find", "#!/bin/sh\necho host find \"$@\"\n"};
  const File pathFind = {"tools/find.exe", "#!/bin/sh\necho path find\n"};
  TempFolder folder;
  writeFiles(folder, {hostFind, pathFind, {"x.txt", "abc\r\n"}});
  // The script is started by its own path further down, and for that it needs the execute
  // permission.
  std::filesystem::permissions(folder.path() + "/bin/find", std::filesystem::perms::owner_all);
  EXPECT_EQ(runDoscmd(folder, {"/C", "find /c \"b\" x.txt"}).output, "\r\n---------- X.TXT: 1\r\n");
  // The output ends in a bare newline, just as the host script wrote it.
  EXPECT_EQ(runDoscmd(folder, {"/C", "C:\\BIN\\FIND -name x"}).output, "host find -name x\n");
  // With C:\TOOLS on the DOS PATH its find.exe comes before the provided FIND, though the word
  // typed is the same.
  writeFiles(folder, {{"t.bat", "@set PATH=C:\\TOOLS\r\n@find\r\n"}});
  EXPECT_EQ(runDoscmd(folder, {"t.bat"}).output, "path find\n");
}

}  // namespace
}  // namespace command_test
