// Tests for KZ_JOBS!.DAT: reading and writing it back, the next job, firing a due job.
#include "shell/sched/jobs_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <stdlib.h>

#include "platform/dos/clock.h"
#include "platform/input/timer.h"
#include "shell/app/key_handler.h"
#include "shell/app/startup.h"
#include "shell/core/fatal_error.h"
#include "shell/core/record_file.h"
#include "shell/core/settings_file.h"
#include "shell/sched/test_jobs.h"
#include "shell/app/test_app.h"
#include "shell/tools/tool_record.h"

namespace sched {
namespace {

namespace key = input::key;

using testing::job;
using testing::kLeading;
// Skips the mark and 0xFE, as kJobKeyOffset does, so the result can be compared with nextKey().
std::string keyOf(const std::string& record) { return record.substr(2, 9); }

// Each input must come back unchanged and give the expected number of usable records. Deleted,
// damaged and out-of-range records count as not usable but still have to be written back.
TEST(JobsFile, WritesBackWhatItReadByteForByte) {
  const std::string a = job(1996, 12, 25, 8, 30, 'M', 'R', 3, 1, "Christmas");
  // Binary fields holding CR and LF: hour 12 is stored as 13, minute 9 as 10.
  const std::string crlf = job(1996, 10, 13, 12, 9, 'I', 'T', 4, 13, "TOOL");
  // In the LF-only case the text line runs on to the next CR, which lies in the second header, so
  // that job is swallowed and one usable record is left. In the last case the text looks like a
  // whole header, but it follows "R" and 0xFE and so does not start a line. Its literal is split
  // after \xFE because the letter a would otherwise continue the hex escape.
  const struct {
    const char* what;
    std::string bytes;
    size_t usable;
  } cases[] = {
      {"empty", "", 0},
      {"leading line alone, no line end", "Job list", 0},
      {"two jobs, one deleted", std::string(kLeading) + a + job(1997, 1, 1, 0, 0, 'I', 'R', 1, 0, "x", ' '), 1},
      {"CR and LF inside a header", std::string(kLeading) + crlf + a, 2},
      {"garbage between jobs", std::string(kLeading) + a + "rubbish\r\nmore\n" + a, 2},
      {"a header without its text line", std::string(kLeading) + a.substr(0, 13) + a, 2},
      {"a truncated header at the end", std::string(kLeading) + a + a.substr(0, 8), 1},
      {"month 13, run mode Z, 61 minutes", std::string(kLeading) + job(1996, 13, 1, 0, 0, 'M', 'R', 1, 0, "bad") +
                                              job(1996, 1, 1, 0, 0, 'Z', 'R', 1, 0, "bad") +
                                              job(1996, 1, 1, 0, 0, 'M', 'R', RepeatMinute, 61, "bad") + a, 1},
      {"LF-only text line and no last line end", std::string(kLeading) + a.substr(0, 13) + "R\xFEtext\n" + a.substr(0, 23), 1},
      {"no leading line", a + a, 2},
      {"S 0xFE inside a text", std::string(kLeading) + job(1996, 12, 25, 8, 30, 'M', 'R', 1, 0, "S\xFE" "abcdefghi") + a, 2},
  };
  for (const auto& c : cases) {
    const JobsFile file = parseJobs(c.bytes);
    EXPECT_EQ(formatJobs(file), c.bytes) << c.what;
    size_t usable = 0;
    for (const JobRecord& r : file.records) usable += r.usable();
    EXPECT_EQ(usable, c.usable) << c.what;
  }
  // Hour and repeat amount are both stored as 13, the value of CR. The parser copies the header by
  // its fixed length, so these bytes do not end the line early.
  const JobsFile file = parseJobs(std::string(kLeading) + crlf);
  ASSERT_EQ(file.records.size(), 1u);
  EXPECT_EQ(file.records[0].text(), "TOOL");
  EXPECT_EQ(file.records[0].hour(), 13);
  EXPECT_EQ(file.records[0].repeatAmount(), 13);
}

// Fixture for tests that go through the real file and settings. The usual order is setClock, jobs,
// findNextJob, the keys the reminder will read, then fire.
struct JobsTest : ::testing::Test, app::testing::TestApp {
  std::vector<std::string> boxes;  // the message box's text lines at each key read
  // Only the clock starts over: the DOS memory that the shell holds stays.
  static void setClock(const char* when) {
    ::setenv("DOS_CLOCK", when, 1);
    dos::resetClock();
  }
  JobsTest() {
    shell.run.homeDir = "C:\\";
    shell.settings = core::initialSettings();
    input::setKeyHook([this] {
      std::string rows;
      // Four rows of 31 columns are joined into 124 characters: the title row comes first and the
      // reminder's text starts at offset 31.
      for (int r = 8; r <= 11; ++r) rows += console.text(r, 24, 31);
      boxes.push_back(rows);
    });
  }
  // The shell writes the file back under its host name in lower case: one file, whatever its case.
  void jobs(const std::string& records) {
    if (home.exists("KZ_JOBS!.DAT")) std::filesystem::remove(home.find("KZ_JOBS!.DAT"));
    home.write("KZ_JOBS!.DAT", std::string(kLeading) + records);
  }
  // Cuts off the leading line by its length, so a comparison with the result holds only if that
  // line was kept.
  std::string jobsNow() const { return home.read("KZ_JOBS!.DAT").substr(kLeading.size()); }
  // Gives the nine key bytes of the header held in the settings, or "none" when the flag is off,
  // whatever bytes are still stored.
  std::string nextKey() const {
    if (!shell.settings.nextJobKnown()) return "none";
    return {shell.settings.nextJob().begin() + 2, shell.settings.nextJob().end()};
  }
  // The clock's part: the next job has come due.
  void fire() {
    shell.run.jobDue = true;
    fireDueJob(shell, app.tools);
    EXPECT_FALSE(shell.run.jobDue);
  }
};

// The expected file comes from parseJobs and formatJobs, so compaction and the job list must agree
// on where a record begins and ends, also with CR and LF in a key or a missing text line.
TEST_F(JobsTest, CompactionDropsTheDeletedJobsAsTheListSeesThem) {
  const std::string live = job(1996, 12, 25, 8, 30, 'M', 'R', 3, 1, "Christmas");
  const std::string gone = job(1996, 10, 13, 12, 9, 'I', 'T', 4, 13, "TOOL", ' ');  // CR and LF in the key
  const std::string cases[] = {
      std::string(kLeading) + gone + live + gone,
      gone + live,  // no leading line
      std::string(kLeading) + gone + "rubbish\r\nmore\n" + live,
      std::string(kLeading) + gone.substr(0, 13) + live + gone.substr(0, 13),  // headers without text lines
      std::string(kLeading) + live + gone.substr(0, 20),  // cut off in the text
      std::string(kLeading) + job(1996, 12, 25, 8, 30, 'M', 'R', 1, 0, "S\xFE" "abcdefghi", ' ') + live,
  };
  for (const std::string& bytes : cases) {
    JobsFile expected = parseJobs(bytes);
    // live() is false for damaged records too, so they need their own test here to stay in the
    // expected file.
    std::erase_if(expected.records, [](const JobRecord& r) { return !r.damaged && !r.live(); });
    if (home.exists("KZ_JOBS!.DAT")) std::filesystem::remove(home.find("KZ_JOBS!.DAT"));
    home.write("KZ_JOBS!.DAT", bytes);
    core::compressFile(shell, char(kLiveJob));
    EXPECT_EQ(home.read("KZ_JOBS!.DAT"), formatJobs(expected)) << bytes;
    // The backup must hold the bytes from before the compaction.
    EXPECT_EQ(home.read("KZ_JOBS!.BAK"), bytes);
  }
}

// The job that is off and the deleted one have the earliest dates, so either would be chosen if
// its state were ignored.
TEST_F(JobsTest, NextJobIsTheSmallestKeyNotOff) {
  const std::string early = job(1997, 1, 1, 0, 0, 'M', 'R', 1, 0, "early");
  const std::string later = job(1997, 1, 1, 0, 1, 'I', 'R', 1, 0, "later");
  const std::string off = job(1996, 7, 1, 0, 0, 'O', 'R', 1, 0, "off");
  const std::string gone = job(1996, 7, 1, 0, 0, 'M', 'R', 1, 0, "deleted", ' ');
  // Equal date and time: the rest of the key decides, then the place in the file.
  const std::string idle = job(1997, 1, 1, 0, 0, 'I', 'R', 1, 0, "idle");
  // Differs from idle only in the kind, and 'R' sorts before 'T'. The case below puts this one
  // first in the file, so place alone cannot give the expected answer.
  const std::string idleTool = job(1997, 1, 1, 0, 0, 'I', 'T', 1, 0, "idle tool");
  const struct {
    std::string records;
    std::string next;
  } cases[] = {
      {"", "none"},
      {off + gone, "none"},
      {later + early + off + gone, keyOf(early)},
      {later + idleTool + idle, keyOf(idle)},
      {"damaged\r\n" + job(1996, 7, 1, 0, 0, 'M', 'X', 1, 0, "bad kind") + later, keyOf(later)},
  };
  for (const auto& c : cases) {
    jobs(c.records);
    findNextJob(shell);
    EXPECT_EQ(nextKey(), c.next) << c.records;
  }
}

// A missing file must end the shell with FatalExit and not pass for an empty job list.
TEST_F(JobsTest, MissingFileIsTheSystemFileError) {
  std::filesystem::remove(home.find("KZ_JOBS!.DAT"));
  console.pushKey(key::Enter);
  EXPECT_THROW(findNextJob(shell), core::FatalExit);
}

// The clock stands at the job's own minute. A job without a repeat is marked deleted after it is
// shown, and the following job becomes the next one.
TEST_F(JobsTest, OneTimeReminderIsShownAndDeleted) {
  setClock("1996-12-25 08:30");
  const std::string christmas = job(1996, 12, 25, 8, 30, 'M', 'R', 1, 0, "Christmas dinner");
  const std::string later = job(1996, 12, 26, 9, 0, 'I', 'R', 1, 0, "Boxing day");
  jobs(christmas + later);
  findNextJob(shell);
  console.pushKey(key::Esc);  // ignored: only Enter closes a one-time reminder
  console.pushKey(key::Enter);
  fire();
  EXPECT_FALSE(console.input.ranDry());
  // One entry for each key read: Esc, which leaves the box open, and Enter.
  ASSERT_EQ(boxes.size(), 2u);
  // The title row fills 31 columns. The 16 letters of the text are padded to 31, and two blank
  // rows add 62.
  EXPECT_EQ(boxes[0], "     ***** REMINDER *****      Christmas dinner" + std::string(31 - 16 + 62, ' '));
  // Only the mark byte changes to a blank; the record stays in the file until a compaction.
  EXPECT_EQ(jobsNow(), " " + christmas.substr(1) + later);
  EXPECT_EQ(shell.settings.deletedJobs(), 1);
  EXPECT_EQ(nextKey(), keyOf(later));
}

// Esc changes the run mode to 'O', but the repeat is still added, so the job is stored as off at
// its next date. Being off, it is no longer a candidate for the next job.
TEST_F(JobsTest, EscAtARepeatingReminderTurnsItOff) {
  setClock("1996-12-25 08:30");
  jobs(job(1996, 12, 25, 8, 30, 'M', 'R', RepeatDay, 1, "daily"));
  findNextJob(shell);
  console.pushKey(key::Esc);
  fire();
  EXPECT_EQ(jobsNow(), job(1996, 12, 26, 8, 30, 'O', 'R', RepeatDay, 1, "daily"));
  EXPECT_EQ(nextKey(), "none");
}

// The stored year 150 plus 1 passes kYearLimit, so addRepeat fails and leaves the date alone. The
// job is switched off and not deleted.
TEST_F(JobsTest, ARepeatPast2050TurnsTheJobOff) {
  setClock("2050-12-31 23:59");
  jobs(job(2050, 12, 31, 23, 59, 'M', 'R', RepeatYear, 1, "new year"));
  findNextJob(shell);
  console.pushKey(key::Enter);
  fire();
  EXPECT_EQ(jobsNow(), job(2050, 12, 31, 23, 59, 'O', 'R', RepeatYear, 1, "new year"));
  EXPECT_EQ(nextKey(), "none");
}

// An 'I' job whose time has passed is neither shown nor run. Its repeat is added until the time is
// no longer before now: the daily job goes from the 25th past 08:30 on the 28th to the 29th. The
// tool job goes from 19:00 to 19:30 and stops at 20:00, because a time equal to now is not late.
TEST_F(JobsTest, LateRunIfIdleJobsAreNotRun) {
  setClock("1996-12-28 20:00");
  const struct {
    std::string before;
    std::string after;
  } cases[] = {
      {job(1996, 12, 25, 8, 30, 'I', 'R', 1, 0, "once"), job(1996, 12, 25, 8, 30, 'I', 'R', 1, 0, "once", ' ')},
      {job(1996, 12, 25, 8, 30, 'I', 'R', RepeatDay, 1, "daily"), job(1996, 12, 29, 8, 30, 'I', 'R', RepeatDay, 1, "daily")},
      {job(1996, 12, 28, 19, 0, 'I', 'T', RepeatMinute, 30, "TOOL"), job(1996, 12, 28, 20, 0, 'I', 'T', RepeatMinute, 30, "TOOL")},
  };
  for (const auto& c : cases) {
    boxes.clear();
    jobs(c.before);
    findNextJob(shell);
    fire();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(jobsNow(), c.after);
    // Stays ActNone for the tool job as well, since the restart is requested only on the path that
    // runs a tool.
    EXPECT_EQ(shell.run.pendingAction, core::ActNone);
  }
}

// An 'M' job does not count as late, so one firing shows it once and adds one repeat. The missed
// days 25 to 28 take four firings, which leave it at the 29th.
TEST_F(JobsTest, MissedMandatoryJobRunsOnceForEachInterval) {
  setClock("1996-12-28 20:00");
  jobs(job(1996, 12, 25, 8, 30, 'M', 'R', RepeatDay, 1, "daily"));
  // Needed once; after that each firing chooses the next job itself.
  findNextJob(shell);
  for (int day = 26; day <= 29; ++day) {
    console.pushKey(key::Enter);
    fire();
    EXPECT_EQ(jobsNow(), job(1996, 12, day, 8, 30, 'M', 'R', RepeatDay, 1, "daily"));
    EXPECT_EQ(nextKey(), keyOf(jobsNow()));
  }
  EXPECT_EQ(boxes.size(), 4u);
}

// The settings identify a job by its key alone. The first firing marks the first record deleted,
// so findJob passes over it and the same key then leads to the second.
TEST_F(JobsTest, EqualKeysFireInFileOrder) {
  setClock("1996-12-25 08:30");
  const std::string first = job(1996, 12, 25, 8, 30, 'M', 'R', 1, 0, "first");
  const std::string second = job(1996, 12, 25, 8, 30, 'M', 'R', 1, 0, "second");
  jobs(first + second);
  findNextJob(shell);
  console.pushKey(key::Enter);
  fire();
  console.pushKey(key::Enter);
  fire();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].substr(31, 6), "first ");
  EXPECT_EQ(boxes[1].substr(31, 6), "second");
  EXPECT_EQ(jobsNow(), " " + first.substr(1) + " " + second.substr(1));
  EXPECT_EQ(nextKey(), "none");
}

// The key in the settings is from before the file was replaced, so findJob finds nothing. No box
// appears, the file keeps its contents, and the next job is chosen from the new records.
TEST_F(JobsTest, AJobGoneFromTheFileIsSkipped) {
  setClock("1996-12-25 08:30");
  const std::string other = job(1997, 1, 1, 0, 0, 'I', 'R', 1, 0, "other");
  jobs(job(1996, 12, 25, 8, 30, 'M', 'R', 1, 0, "edited away"));
  findNextJob(shell);
  jobs(other);
  fire();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(jobsNow(), other);
  EXPECT_EQ(nextKey(), keyOf(other));
}

TEST_F(JobsTest, DamagedRecordsSurviveAFiring) {
  setClock("1996-12-25 08:30");
  // Starts with a live mark and 0xFE, but no CR LF stands at offset 11, so it is no header. Both
  // lines are kept as one damaged record.
  const std::string damaged = "S\xFE\x60\x0C\r\nR\xFEhalf a header\r\n";
  // Has the same time as the daily job and 'Q' sorts before 'R', so it would be chosen first if
  // the kind were not checked.
  const std::string bad = job(1996, 12, 25, 8, 30, 'M', 'Q', 1, 0, "bad kind");
  const std::string daily = job(1996, 12, 25, 8, 30, 'M', 'R', RepeatDay, 1, "daily");
  jobs(damaged + bad + daily + "trailing");
  findNextJob(shell);
  console.pushKey(key::Enter);
  fire();
  EXPECT_EQ(jobsNow(), damaged + bad + job(1996, 12, 26, 8, 30, 'M', 'R', RepeatDay, 1, "daily") + "trailing");
}

// Follows a tool job from the file to the saved settings: the tool's batch file is written, the
// job moves on a day, and the settings are saved because a restart is pending.
TEST_F(JobsTest, ToolJobRunsTheToolAndRestartsWithTheNextJobSaved) {
  setClock("1996-12-25 08:30");
  toolsFile(tools::encodeHeaderLine({"BACKUP", 0}) +
            tools::encodeCommandLine({tools::kConditionBase, '#', "backup [%I]"}));
  // The name and its blanks fill the 14 characters of kJobToolNameLength, so the words after them
  // must not reach the tool search.
  const std::string nightly = job(1996, 12, 25, 8, 30, 'M', 'T', RepeatDay, 1, "BACKUP        and more text");
  jobs(nightly);
  findNextJob(shell);
  fire();
  EXPECT_EQ(home.read("KZ_RUNX.BAT"), "@ECHO off\r\nbackup []\r\n");
  EXPECT_EQ(shell.run.pendingAction, core::ActRestart);
  const std::string moved = job(1996, 12, 26, 8, 30, 'M', 'T', RepeatDay, 1, "BACKUP        and more text");
  EXPECT_EQ(jobsNow(), moved);
  // The restarted shell reads the next job from its settings file.
  const std::string saved = home.read(core::settingsFileName(shell.run.initDigit));
  EXPECT_EQ(saved[0x3C4], 1);
  // The header starts at 0x3C5 and its key two bytes later. It must be the moved key, which
  // requires choosing the next job before saving.
  EXPECT_EQ(saved.substr(0x3C5 + 2, 9), keyOf(moved));
}

// The restart is requested before the tool is looked up, so it stands even when there is no such
// tool. The one-time job is deleted all the same.
TEST_F(JobsTest, ToolJobWithoutItsToolStillRestarts) {
  setClock("1996-12-25 08:30");
  toolsFile("");
  jobs(job(1996, 12, 25, 8, 30, 'M', 'T', 1, 0, "NOSUCHTOOL"));
  findNextJob(shell);
  console.pushKey(key::Enter);  // the tool engine's message
  fire();
  EXPECT_EQ(shell.run.pendingAction, core::ActRestart);
  EXPECT_EQ(jobsNow().substr(0, 1), " ");
}

// Drives the same steps through start-up and the key handler, where the tests above call the
// functions directly.
TEST_F(JobsTest, TheStartedShellFiresTheDueJobOnEscAndChoosesAgainAfterTheList) {
  setClock("1996-12-25 08:30");
  const std::string daily = job(1996, 12, 25, 8, 30, 'M', 'R', RepeatDay, 1, "daily");
  const std::string later = job(1996, 12, 25, 9, 0, 'M', 'R', 1, 0, "later");
  jobs(daily);
  app::startUp(app, std::nullopt);
  EXPECT_EQ(nextKey(), keyOf(daily));
  // The clock found it due: the main screen's wait reads Esc, and Esc fires it.
  shell.run.jobDue = true;
  // Drops whatever was recorded during start-up, so the count below covers the reminder alone.
  boxes.clear();
  console.pushKey(key::Enter);
  app::handleKey(app, {key::Esc, 0});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].substr(31, 5), "daily");
  EXPECT_FALSE(shell.run.jobDue);
  const std::string moved = job(1996, 12, 26, 8, 30, 'M', 'R', RepeatDay, 1, "daily");
  EXPECT_EQ(jobsNow(), moved);
  EXPECT_EQ(nextKey(), keyOf(moved));
  // A job added behind the shell's back is seen once the System menu's job list closes.
  jobs(moved + later);
  // Queued before the menu keys because the job list reads it while the 'j' call is still running.
  console.pushKey('x');
  app::handleKey(app, {'s', 0});
  app::handleKey(app, {'j', 0});
  EXPECT_FALSE(console.input.ranDry());
  // The added job is due on the 25th at 09:00, before the daily one, which has moved to the 26th.
  EXPECT_EQ(nextKey(), keyOf(later));
}

}  // namespace
}  // namespace sched
