// DATE and TIME in doscmd: the texts, the entries DOS takes, and a set clock that runs on.
#include <gtest/gtest.h>

#include <regex>

#include "platform/run_program/run_program.h"

namespace command_test {
namespace {

using run_program::binary;
using run_program::runProgram;
using run_program::RunResult;
using run_program::TempFolder;

// Runs doscmd on short batches of DATE and TIME commands and matches what it prints against a
// pattern. Each row of the table holds the batch, the text for standard input and the pattern; the
// test writes the batch into a fresh folder that serves as drive C: and starts the program with
// DOS_CLOCK at a fixed moment, so the first date shown is known. The patterns leave the last
// digits of a time open because the clock runs on during the batch.
struct ClockCase {
  const char* title;
  const char* batch;  // lines joined with \n
  const char* input;
  const char* expected;  // a regular expression over the whole output, CR LF as \r\n
};

// Each prompt takes one line of input, so the newlines in a row must agree with its prompts: the
// row of given times has four, for its four bare TIME commands, and the times on the line are set
// without a prompt. Two-digit years turn over between 79 and 80: 80 gives 1980 and 79 gives 2079.
// 12a is midnight, while 13p is refused.
const ClockCase kCases[] = {
    {"date shown, a bad entry asked again, a good one set",
     "date\ndate",
     "13-45-26\n12-31-1999\n\n",
     "Current date is Fri 12-25-2026\r\nEnter new date \\(mm-dd-yy\\): 13-45-26\r\nInvalid date\r\n"
     "Enter new date \\(mm-dd-yy\\): 12-31-1999\r\n"
     "Current date is Fri 12-31-1999\r\nEnter new date \\(mm-dd-yy\\): \r\n"},
    {"dates given on the line",
     "date 2.29.96\ndate\ndate 1/1/80\ndate\ndate 7-4-79\ndate",
     "\n\n\n",
     "Current date is Thu 02-29-1996\r\nEnter new date \\(mm-dd-yy\\): \r\n"
     "Current date is Tue 01-01-1980\r\nEnter new date \\(mm-dd-yy\\): \r\n"
     "Current date is Tue 07-04-2079\r\nEnter new date \\(mm-dd-yy\\): \r\n"},
    {"a bad date on the line asks for one; Enter keeps it",
     "date 02-30-2024\ndate 1-1-2100\ndate 12-25\ndate",
     "\n\n\n\n",
     "Invalid date\r\nEnter new date \\(mm-dd-yy\\): \r\nInvalid date\r\nEnter new date \\(mm-dd-yy\\): \r\n"
     "Invalid date\r\nEnter new date \\(mm-dd-yy\\): \r\n"
     "Current date is Fri 12-25-2026\r\nEnter new date \\(mm-dd-yy\\): \r\n"},
    {"the end of input keeps the date", "date\necho after", "",
     "Current date is Fri 12-25-2026\r\nEnter new date \\(mm-dd-yy\\): \r\nafter\r\n"},
    {"time shown on the twelve-hour clock, Enter keeps it",
     "time",
     "\n",
     "Current time is 11:52:0[78]\\.\\d\\da\r\nEnter new time: \r\n"},
    {"times given on the line",
     "time 13:05\ntime\ntime 0:00:30.5\ntime\ntime 12:15p\ntime\ntime 12a\ntime\ntime 9.30.00",
     "\n\n\n\n",
     "Current time is  1:05:0\\d\\.\\d\\dp\r\nEnter new time: \r\n"
     "Current time is 12:00:3\\d\\.\\d\\da\r\nEnter new time: \r\n"
     "Current time is 12:15:0\\d\\.\\d\\dp\r\nEnter new time: \r\n"
     "Current time is 12:00:0\\d\\.\\d\\da\r\nEnter new time: \r\n"},
    {"a bad time asks again",
     "time 25:00\ntime\ntime 13p\ntime",
     "7:61\n7p\n\n\n\n",
     "Invalid time\r\nEnter new time: 7:61\r\nInvalid time\r\nEnter new time: 7p\r\n"
     "Current time is  7:00:0\\d\\.\\d\\dp\r\nEnter new time: \r\n"
     "Invalid time\r\nEnter new time: \r\n"
     "Current time is  7:00:0\\d\\.\\d\\dp\r\nEnter new time: \r\n"},
};

TEST(DateTimeCommands, Cases) {
  for (const auto& c : kCases) {
    TempFolder folder;
    std::string batch = "@echo off\r\n";
    // The rows join lines with a bare newline; doscmd gets them with the CR LF ends of a DOS batch
    // file.
    for (const char* p = c.batch; *p; ++p) batch += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
    folder.write("t.bat", batch + "\r\n");
    RunResult r = runProgram(binary("doscmd"), {"T.BAT"},
                             {{"DOS_DRIVES", "C=" + folder.path()}, {"DOS_CLOCK", "2026-12-25 11:52:07"}},
                             folder.path(), c.input);
    EXPECT_TRUE(std::regex_match(r.output, std::regex(c.expected))) << c.title << ":\n" << r.output;
  }
}

}  // namespace
}  // namespace command_test
