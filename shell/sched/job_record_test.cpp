// Tests for job headers: the editor's date-time text, its checks, the repeat with carry.
#include "shell/sched/job_record.h"

#include <gtest/gtest.h>

#include <string>

namespace sched {
namespace {

// 1996-06-15 12:30 in stored form.
constexpr JobStamp kNow = {96, 6, 15, 13, 31};

// All eleven header bytes as a string, so that one comparison covers the marks, the date, the
// flags and the repeat.
std::string headerOf(const JobRecord& job) { return {job.header.begin(), job.header.end()}; }
// Hour and minute are given as on the clock and stored plus one; the year is given as stored, 100
// for 2000. The braces build the string from single characters, so a zero amount stays in it as a
// byte and does not end it.
std::string header(int y, int mo, int d, int h, int mi, char mode, char kind, int unit, int amount) {
  return {'S', char(0xFE), char(y), char(mo), char(d), char(h + 1), char(mi + 1), mode, kind, char(unit), char(amount)};
}

// Pairs of cases stand on both sides of a limit: R24 after the hour passes and R25 is refused, the
// current minute passes and the one before it is refused. R99 after the year is the most two
// digits can say, below that unit's limit of 150.
TEST(JobRecord, EditedDateTimeAndFlags) {
  const struct {
    const char* when;
    const char* flags;
    std::string stored;  // empty: refused
  } cases[] = {
      {"96,06,15,12,30", "IR", header(96, 6, 15, 12, 30, 'I', 'R', 1, 0)},  // the current minute
      {"96,06,15,12,29", "IR", ""},                                         // a minute ago
      {"95,12,25,08,30", "MR", ""},
      {"00,01,01,00,00", "MT", header(100, 1, 1, 0, 0, 'M', 'T', 1, 0)},
      {"50,12,31,23,59", "OR", header(150, 12, 31, 23, 59, 'O', 'R', 1, 0)},
      {"51,01,01,00,00", "IR", ""},
      {"97,02,31,10,00", "IR", header(97, 2, 31, 10, 0, 'I', 'R', 1, 0)},  // the day is not checked against the month
      {"96,12,25R01,08,30", "MR", header(96, 12, 25, 8, 30, 'M', 'R', 3, 1)},
      {"96,12,25,08,30R02", "MR", header(96, 12, 25, 8, 30, 'M', 'R', 5, 2)},
      {"97R99,01,01,00,00", "MR", header(97, 1, 1, 0, 0, 'M', 'R', 1, 99)},
      {"96,12R12,25,08,30", "ir", header(96, 12, 25, 8, 30, 'I', 'R', 2, 12)},
      {"96,12,25,08,30r00", "IR", header(96, 12, 25, 8, 30, 'I', 'R', 1, 0)},  // 00: no repeat
      {"96,12,25,08,30 and more", "IR", header(96, 12, 25, 8, 30, 'I', 'R', 1, 0)},
      {"96,12,25,08,30R5", "IR", header(96, 12, 25, 8, 30, 'I', 'R', 1, 0)},
      {"96,12,25R01R02,08,30", "MR", ""},
      {"96,12,25R01,08,30R02", "MR", ""},
      {"96,12,25,8,30", "MR", ""},
      {"96,12,25,08", "MR", ""},
      {"96;12,25,08,30", "MR", ""},
      {"96,13,25,08,30", "MR", ""},
      {"96,00,25,08,30", "MR", ""},
      {"96,12,32,08,30", "MR", ""},
      {"96,12,00,08,30", "MR", ""},
      {"96,12,25,24,00", "MR", ""},
      {"96,12,25,08,60", "MR", ""},
      {"96,12,25R32,08,30", "MR", ""},
      {"96,12,25,08R24,30", "MR", header(96, 12, 25, 8, 30, 'M', 'R', 4, 24)},
      {"96,12,25,08R25,30", "MR", ""},
      {"96,12,25,08,30R61", "MR", ""},
      {"96,12R13,25,08,30", "MR", ""},
      {"96,12,25,08,30", "XR", ""},
      {"96,12,25,08,30", "MX", ""},
      {"96,12,25,08,30", "M", ""},
  };
  for (const auto& c : cases) {
    // A fresh job for each case, so that a stored entry cannot hide a later one that wrongly left
    // the header alone.
    JobRecord job = newJob({1996, 6, 15, 12, 30});
    const std::string before = headerOf(job);
    const bool ok = applyJobEntry(job, c.when, c.flags, kNow);
    EXPECT_EQ(ok, !c.stored.empty()) << c.when << " " << c.flags;
    // A refused entry must leave all header bytes as they were, even when the fault is found late,
    // as with a time in the past.
    EXPECT_EQ(headerOf(job), ok ? c.stored : before) << c.when << " " << c.flags;
  }
}

// Works only for texts in the form dateTimeText writes: a capital R and a repeat other than 00.
// "r00", for instance, is accepted but would come back without its repeat.
TEST(JobRecord, DateTimeTextReadsBackAsStored) {
  const char* texts[] = {"96,12,25,08,30", "00,01,01,00,00", "50,12,31,23,59", "99,02,28R01,00,05",
                         "96,12R06,25,08,30", "96,12,25,08,30R60", "97R99,01,01,00,00", "96,12,25,23R24,59"};
  for (const char* t : texts) {
    JobRecord job = newJob({1996, 6, 15, 12, 30});
    // Stops at a refused text, since the comparison below would then just show the new job's own
    // time. None of the texts may lie before kNow.
    ASSERT_TRUE(applyJobEntry(job, t, "MR", kNow)) << t;
    EXPECT_EQ(dateTimeText(job), t);
  }
}

// The first case carries through all fields: stored minute 60 + 1 = 61 becomes 1, hour 25 becomes
// 1, day 32 becomes 1, month 13 becomes 1, and the year goes from 99 to 100. A month repeat leaves
// the day alone, so 31 January moves to 31 February.
TEST(JobRecord, RepeatCarriesIntoTheLargerFields) {
  const struct {
    std::string from;
    std::string to;  // empty: the year would pass 2050
  } cases[] = {
      {header(99, 12, 31, 23, 59, 'M', 'R', 5, 1), header(100, 1, 1, 0, 0, 'M', 'R', 5, 1)},
      {header(96, 1, 31, 10, 0, 'M', 'R', 2, 1), header(96, 2, 31, 10, 0, 'M', 'R', 2, 1)},
      {header(96, 2, 28, 10, 0, 'M', 'R', 3, 1), header(96, 2, 29, 10, 0, 'M', 'R', 3, 1)},
      {header(99, 2, 28, 10, 0, 'M', 'R', 3, 1), header(99, 3, 1, 10, 0, 'M', 'R', 3, 1)},
      {header(100, 2, 29, 10, 0, 'M', 'R', 3, 1), header(100, 3, 1, 10, 0, 'M', 'R', 3, 1)},
      {header(96, 12, 20, 10, 0, 'M', 'R', 3, 31), header(97, 1, 20, 10, 0, 'M', 'R', 3, 31)},
      // One subtraction would leave 33 March: a day past 31 moves on into April.
      {header(96, 2, 31, 10, 0, 'M', 'R', 3, 31), header(96, 4, 2, 10, 0, 'M', 'R', 3, 31)},
      {header(96, 6, 15, 22, 30, 'I', 'T', 4, 3), header(96, 6, 16, 1, 30, 'I', 'T', 4, 3)},
      {header(96, 11, 15, 12, 0, 'M', 'R', 2, 12), header(97, 11, 15, 12, 0, 'M', 'R', 2, 12)},
      {header(96, 6, 15, 12, 50, 'M', 'R', 5, 60), header(96, 6, 15, 13, 50, 'M', 'R', 5, 60)},
      {header(140, 6, 15, 12, 0, 'M', 'R', 1, 10), header(150, 6, 15, 12, 0, 'M', 'R', 1, 10)},
      {header(141, 6, 15, 12, 0, 'M', 'R', 1, 10), ""},
      {header(150, 12, 31, 23, 59, 'M', 'R', 5, 1), ""},
  };
  for (const auto& c : cases) {
    JobRecord job;
    // Fills the header only; addRepeat does not look at the text line.
    std::copy(c.from.begin(), c.from.end(), job.header.begin());
    EXPECT_EQ(addRepeat(job), !c.to.empty());
    // In the last case minute, hour, day and month have all wrapped before the year is refused at
    // 151, so this also checks that the half-moved copy is thrown away.
    EXPECT_EQ(headerOf(job), c.to.empty() ? c.from : c.to);
  }
}

}  // namespace
}  // namespace sched
