// The DOS programs and the internal commands a DOS user types, run by the built doscmd in
// a temporary drive C:, checked by output, errorlevel and the files left on the host.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <filesystem>

#include "platform/command/program_cases.h"

namespace command_test {
namespace {

const File kFruit = {"fruit.txt", "apple\r\nBanana\r\ncherry apple\r\n\x1A" "after the end apple\r\n"};
const File kNone = {"none.txt", "nothing here\r\n"};

TEST(DosProgramsTest, Find) {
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
      // A host program of the same name never answers: FIND is DOS's.
      {"ahead of the host's find", {kFruit}, "FIND.EXE /C \"Ban\" FRUIT.TXT", nullptr, "\r\n---------- FRUIT.TXT: 1\r\n", 0},
  });
}

TEST(DosProgramsTest, FindInBatchWithErrorlevel) {
  runCases({
      {"found and not found",
       {kFruit, {"t.bat", "@echo off\r\nfind \"cherry\" fruit.txt > nul\r\nif not errorlevel 1 echo has cherry\r\n"
                          "find \"kiwi\" fruit.txt > nul\r\nif errorlevel 1 echo no kiwi\r\n"
                          "find \"x\" gone.txt > nul\r\nif errorlevel 2 echo error\r\n"}},
       "t.bat", nullptr, "has cherry\r\nno kiwi\r\nerror\r\n", 2},
  });
}

}  // namespace
}  // namespace command_test
