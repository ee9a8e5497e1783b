// Tests for the job list screen: what it shows, its keys, and the file they leave.
#include "shell/sched/job_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/dos/clock.h"
#include "platform/input/timer.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_lines.h"
#include "shell/sched/jobs_file.h"
#include "shell/sched/test_jobs.h"
#include "shell/app/test_app.h"
#include "shell/tools/tool_record.h"

namespace sched {
namespace {

namespace key = input::key;

using testing::job;
using testing::kLeading;

// Runs the job list on queued keys and compares the file it leaves and the screens it showed. The
// key hook copies the video cells each time a key is asked for, so screens[n] is what the user saw
// before pressing key n, counted from 0. run() writes the given records, queues the keys, opens
// the list and returns the records left on file; text and anywhere then search the copied screens.
// The clock is fixed at 1996-06-15 12:30, which decides the date an added job proposes and which
// entries count as past.
struct JobListTest : ::testing::Test, app::testing::TestApp {
  std::vector<std::vector<screen::Cell>> screens;
  int rowShift = 0;
  // Only the clock starts over: the DOS memory that the shell holds stays.
  static void setClock(const char* when) {
    ::setenv("DOS_CLOCK", when, 1);
    dos::resetClock();
  }
  JobListTest() {
    shell.run.homeDir = "C:\\";
    shell.settings = settings::initialSettings();
    core::initMenuTexts(shell);
    setClock("1996-06-15 12:30");
    input::setKeyHook([this] { screens.push_back(screen::video().cells()); });
  }
  void jobs(const std::string& records) {
    if (home.exists("KZ_JOBS!.DAT")) std::filesystem::remove(home.find("KZ_JOBS!.DAT"));
    home.write("KZ_JOBS!.DAT", std::string(kLeading) + records);
  }
  std::string jobsNow() const { return home.read("KZ_JOBS!.DAT").substr(kLeading.size()); }
  // The file after the screen ran with these keys.
  std::string run(const std::string& records, const std::vector<input::KeyEvent>& keys) {
    jobs(records);
    screens.clear();
    for (const input::KeyEvent& k : keys) console.pushKey(k);
    showJobList(shell, app.tools);
    // Fails when the screen wanted more keys than the case gave it, which means it did not close
    // where expected.
    EXPECT_FALSE(console.input.ranDry());
    return jobsNow();
  }
  std::string text(size_t shown, int row, int col, int len) const {
    std::string out;
    // The cells lie in one row after another, so row and column become one index; rowShift lets
    // the 25-row positions serve a taller screen.
    for (int c = col; c < col + len; ++c) out += char(screens[shown][size_t((row + rowShift) * screen::kColumns + c)].ch);
    return out;
  }
  bool anywhere(size_t shown, std::string_view what) const {
    for (int r = 0; r < 25; ++r)
      if (text(shown, r, 0, 80).find(what) != std::string::npos) return true;
    return false;
  }
};

// Later in time but put first in the file by the tests, so the order on screen shows the sorting.
// The text is longer than 27 characters to show the cut.
const std::string kLater = job(1996, 12, 25, 8, 30, 'M', 'R', 3, 1, "Christmas is coming, the goose is getting fat");
const std::string kSooner = job(1996, 7, 1, 0, 0, 'I', 'T', 1, 0, "BACKUP");

TEST_F(JobListTest, ShowsTheJobsSortedByTheirNextRun) {
  shell.settings.setCurrentWindow(core::kFilesWindow);
  // Gives the pop-up something to cover, so that the comparison with before proves the screen is
  // put back.
  screen::video().write(10, 20, "under the pop-up", 0x17);
  const std::vector<screen::Cell> before = screen::video().cells();
  const std::string gone = job(1996, 6, 20, 0, 0, 'M', 'R', 1, 0, "deleted", ' ');
  EXPECT_EQ(run(kLater + gone + "damaged\r\n" + kSooner, {{key::Esc, 0}}), kLater + gone + "damaged\r\n" + kSooner);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(text(0, 7, 24, 51), "I T 96,07,01,00,00    * BACKUP                     ");
  EXPECT_EQ(text(0, 8, 24, 51), "M R 96,12,25R01,08,30 * Christmas is coming, the go");
  // A third row would mean that the deleted record or the damaged line had been listed.
  EXPECT_EQ(text(0, 9, 24, 51), std::string(51, ' '));
  EXPECT_EQ(text(0, 5, 8, 9), "Commands:");
  EXPECT_EQ(text(0, 4, 30, 12), "Date-Time of");
  EXPECT_EQ(text(0, 5, 52, 9), "Tool Name");
  EXPECT_EQ(text(0, 17, 5, 14), "\xDA R = Reminder");
  EXPECT_EQ(text(0, 20, 28, 47), "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec");
  EXPECT_EQ(text(0, 6, 5, 17), std::string(17, '\xC4'));
  EXPECT_EQ(text(0, 15, 5, 17), std::string(17, '\xC4'));
  // The deleted counter was 0: nothing compacted, the file left as it was.
  EXPECT_EQ(screen::video().cells(), before);
  EXPECT_EQ(shell.settings.currentWindow(), core::kFilesWindow);
  EXPECT_FALSE(shell.menu.singleWindowMode);
  // The next job is chosen anew on leaving.
  EXPECT_TRUE(shell.settings.nextJobKnown());
  // Skips the first two bytes and compares the nine that follow with those of the sooner job.
  EXPECT_EQ(std::string(shell.settings.nextJob().begin() + 2, shell.settings.nextJob().end()), kSooner.substr(2, 9));
}

TEST_F(JobListTest, KeysChangeTheFile) {
  const std::string two = kLater + kSooner;
  const std::string deletedSooner = kLater;  // compacted on leaving
  const struct {
    const char* what;
    std::vector<input::KeyEvent> keys;
    std::string file;
  } cases[] = {
      // The proposed values as they stand: now, run if idle, a reminder.
      {"add as proposed", {{'a', 0}, {key::Enter, 0}, {key::Enter, 0}, {key::Enter, 0}, {'x', 0}},
       two + job(1996, 6, 15, 12, 30, 'I', 'R', 1, 0, "")},
      {"add a daily tool job",
       {{'A', 1}, {key::End, 0}, {'R', 1}, {'0', 0}, {'1', 0}, {key::Enter, 0}, {'T', 1}, {'O', 1}, {'O', 1},
        {'L', 1}, {key::Enter, 0}, {key::End, 0}, {key::Backspace, 0}, {'t', 0}, {key::Enter, 0}, {'x', 0}},
       two + job(1996, 6, 15, 12, 30, 'I', 'T', 5, 1, "TOOL")},
      {"add left with Esc at the flags", {{'a', 0}, {key::Enter, 0}, {key::Enter, 0}, {key::Esc, 0}, {'x', 0}}, two},
      {"add refused in the past",
       {{'a', 0}, {key::Home, 0}, {'9', 0}, {'5', 0}, {key::Enter, 0}, {key::Enter, 0}, {key::Enter, 0},
        {key::Enter, 0}, {'x', 0}},
       two},
      // The cursor starts on the sooner job: it is appended anew, its old record compacted away.
      {"edit the text", {{'e', 0}, {key::Enter, 0}, {key::End, 0}, {'2', 0}, {key::Enter, 0}, {key::Enter, 0}, {'x', 0}},
       kLater + job(1996, 7, 1, 0, 0, 'I', 'T', 1, 0, "BACKUP2")},
      {"edit left with Esc", {{'e', 0}, {key::Esc, 0}, {key::Esc, 0}}, two},
      {"delete confirmed", {{key::Down, 0}, {'d', 0}, {key::Enter, 0}, {'x', 0}}, kSooner},
      {"delete cancelled", {{'d', 0}, {key::Esc, 0}, {'x', 0}}, two},
      {"other keys", {{'z', 0}, {key::F1, 0}, {'X', 1}}, two},
  };
  for (const auto& c : cases) {
    // run() writes the two records afresh, so no case depends on the file of the one before.
    EXPECT_EQ(run(two, c.keys), c.file) << c.what;
    EXPECT_EQ(shell.settings.deletedJobs(), 0) << c.what;
  }
}

TEST_F(JobListTest, RefusedEntrySaysSo) {
  // Backspace and x turn the proposed flags IR into Ix, which is refused. The eighth key closes
  // the message, so screens[7] shows it and screens[8] the list again.
  run(kSooner, {{'a', 0}, {key::Enter, 0}, {key::Enter, 0}, {key::End, 0}, {key::Backspace, 0}, {'x', 0},
                {key::Enter, 0}, {key::Enter, 0}, {key::Esc, 0}});
  ASSERT_EQ(screens.size(), 9u);
  EXPECT_TRUE(anywhere(7, "Operation not performed."));
  EXPECT_FALSE(anywhere(8, "Operation not performed."));
}

// Both jobs have the same date and time, so only the record index can tell which one to mark.
TEST_F(JobListTest, DeletingOneOfTwoEqualJobsKeepsTheOther) {
  const std::string a = job(1996, 7, 1, 0, 0, 'I', 'R', 1, 0, "first");
  const std::string b = job(1996, 7, 1, 0, 0, 'I', 'R', 1, 0, "second");
  // The second entry goes: the first, with the same key, stays.
  EXPECT_EQ(run(a + b, {{key::Down, 0}, {'d', 0}, {key::Enter, 0}, {'x', 0}}), a);
}

TEST_F(JobListTest, The513thJobIsRefused) {
  std::string full;
  // The remainders keep each date valid: job 511 falls on day 1 + 511 % 28 = 8, at 07:31.
  for (int i = 0; i < 512; ++i) full += job(1996, 7, 1 + i % 28, i % 24, i % 60, 'I', 'R', 1, 0, "job");
  EXPECT_EQ(run(full, {{'a', 0}, {key::Enter, 0}, {'x', 0}}), full);
  // The list, the refusal and the list again: one screen for each key, with no prompt opened.
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_TRUE(anywhere(1, "You have reached the maximum"));
}

TEST_F(JobListTest, CompactionLeavesTheFileAsItWasAsBak) {
  // Noon and a minute of 12: the key holds a CR and an LF, which a line-by-line copy would split.
  const std::string noon = job(1996, 7, 1, 12, 12, 'I', 'R', 1, 0, "noon");
  const std::string deleted = job(1996, 6, 20, 8, 0, 'I', 'R', 1, 0, "deleted before", ' ');
  // The nine o'clock job, listed first, goes.
  EXPECT_EQ(run(deleted + noon + job(1996, 7, 1, 9, 9, 'I', 'R', 1, 0, "nine"), {{'d', 0}, {key::Enter, 0}, {'x', 0}}),
            noon);
  // The backup is the file as it stood just before compaction, so the nine o'clock job is in it,
  // already marked as deleted.
  EXPECT_EQ(home.read("KZ_JOBS!.BAK"),
            std::string(kLeading) + deleted + noon + job(1996, 7, 1, 9, 9, 'I', 'R', 1, 0, "nine", ' '));
  EXPECT_FALSE(home.exists("KZ_JOBS!.NEW"));
  EXPECT_EQ(shell.settings.deletedJobs(), 0);
}

// The compacted copy is written beside before the file is touched: a full disk leaves
// the file as it was, and the list goes on with it.
TEST_F(JobListTest, CompactionOnAFullDiskKeepsTheFileAndGoesOn) {
  const std::string before = job(1996, 7, 1, 9, 9, 'I', 'R', 1, 0, "nine", ' ') + job(1996, 7, 1, 12, 12, 'I', 'R', 1, 0, "noon");
  // Written before the size limit is set, which would stop this write as well.
  jobs(before);
  // Set by hand, as the deleted record was put in the file directly; without it, leaving the list
  // would compact nothing.
  shell.settings.setDeletedJobs(1);
  // The x leaves the list and starts the compaction; Enter answers the message about its failure.
  for (uint16_t k : {uint16_t('x'), key::Enter}) console.pushKey({k, 0});
  // The compacted file is the only one written.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old{}, lim{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  lim = old;
  // Writing past 8 bytes now fails as on a full disk. With SIGXFSZ ignored the write returns an
  // error instead of ending the process, and only the soft limit is lowered, so it can be raised
  // again.
  lim.rlim_cur = 8;
  ::setrlimit(RLIMIT_FSIZE, &lim);
  screens.clear();
  EXPECT_NO_THROW(showJobList(shell, app.tools));
  ::setrlimit(RLIMIT_FSIZE, &old);
  // Put back only after the old limit is in force again.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(console.input.ranDry());
  EXPECT_EQ(console.input.pending(), 0u);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(anywhere(1, "Attempt to compress one of the"));
  EXPECT_FALSE(anywhere(1, "Warning!! Compress of system"));
  EXPECT_EQ(jobsNow(), before);
  EXPECT_FALSE(home.exists("KZ_JOBS!.NEW"));
  EXPECT_FALSE(home.exists("KZ_JOBS!.BAK"));
  EXPECT_TRUE(shell.files.fileBeingCompressed.empty());
}

TEST_F(JobListTest, NoJobFallsDueWhileOpen) {
  shell.settings.setNextJobKnown(true);
  // Starts as true, so the test also fails if the hook never runs.
  bool pendingWhileOpen = true;
  // Replaces the fixture's hook, so this test records no screens.
  input::setKeyHook([&] { pendingWhileOpen = shell.settings.nextJobKnown(); });
  run(kSooner, {{'x', 0}});
  EXPECT_FALSE(pendingWhileOpen);
  EXPECT_TRUE(shell.settings.nextJobKnown());
}

TEST_F(JobListTest, CalendarToolListAndFormatHelpOpenFromTheList) {
  // Provides a help tool whose command shows the two inputs, and a second tool to find in the tool
  // list.
  toolsFile(tools::encodeHeaderLine({"SYS_HELP", 3}) +
            tools::encodeCommandLine({tools::kConditionBase, '#', "rem help %U %W"}) +
            tools::encodeHeaderLine({"BACKUP", 0}));
  // The keys alternate between the list and what it opens: screen 1 is the calendar, 3 the tool
  // list, and 2 and 4 are the job list drawn again.
  run(kSooner, {{'k', 0}, {key::Esc, 0}, {'t', 0}, {'x', 0}, {'f', 0}, {'x', 0}});
  ASSERT_EQ(screens.size(), 6u);
  EXPECT_EQ(text(1, 6, 30, 14), "June      1996");
  EXPECT_EQ(text(2, 7, 24, 3), "I T");
  EXPECT_TRUE(anywhere(3, "** Tools **"));
  EXPECT_TRUE(anywhere(3, "BACKUP"));
  EXPECT_EQ(text(4, 7, 24, 3), "I T");
  // The manual's section on the date-time format.
  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO off\r\nrem help 14.2 A\r\n");
}

TEST_F(JobListTest, TallScreenMovesItDown) {
  pc::HeadlessConsole tall(50);
  ASSERT_TRUE(screen::video().setRows(50));
  input::setKeyHook([this] { screens.push_back(screen::video().cells()); });
  shell.layout.extraRows = 25;
  core::adjustLayoutForRows(shell);
  jobs(kSooner);
  // The keys go to the 50-row console, so the test does the steps of run() itself.
  tall.pushKey(key::Esc);
  showJobList(shell, app.tools);
  EXPECT_FALSE(tall.input.ranDry());
  ASSERT_EQ(screens.size(), 1u);
  // The pop-up stands six rows lower here, so the first job, on row 7 of a 25-row screen, is read
  // from row 13.
  rowShift = 6;
  EXPECT_EQ(text(0, 5, 8, 9), "Commands:");
  EXPECT_EQ(text(0, 7, 24, 30), "I T 96,07,01,00,00    * BACKUP");
}

}  // namespace
}  // namespace sched
