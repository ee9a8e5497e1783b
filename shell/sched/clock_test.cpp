// Tests for the clock: its 12-hour text, when and where it is drawn, and the due job.
#include "shell/sched/clock.h"

#include <gtest/gtest.h>

#include "platform/screen/display.h"
#include "shell/sched/hook_test.h"

namespace sched {
namespace {

using testing::HookTest;

// The cases sit around the changes of form: hour 0 stays 0 rather than 12, 12 is already pm but
// keeps its number, and 13 is the first hour to lose 12. So 13:45 gives 1 with a blank before it,
// and 22:10 gives 10 with both digits.
TEST(ClockText, TwelveHourStyleWithALeadingBlank) {
  const struct {
    int hour, minute;
    const char* text;
  } cases[] = {
      {0, 30, " 0:30am"},  {1, 0, " 1:00am"},  {11, 59, "11:59am"}, {12, 5, "12:05pm"},
      {13, 45, " 1:45pm"}, {22, 10, "10:10pm"}, {23, 59, "11:59pm"},
  };
  for (const auto& c : cases) EXPECT_EQ(clockText(c.hour, c.minute), c.text) << c.hour << ":" << c.minute;
}

// The next job in the settings: "S", FEh and the key (date bytes, then the run mode).
void setNextJob(core::Shell& shell, std::array<uint8_t, 5> stamp, char runMode = 'M') {
  auto job = shell.settings.nextJob();
  // The whole image is cleared first, so that no byte of an earlier job stays when a test sets a
  // second one.
  std::fill(job.begin(), job.end(), uint8_t(0));
  job[0] = 'S';
  job[1] = 0xFE;
  std::copy(stamp.begin(), stamp.end(), job.begin() + 2);
  job[7] = uint8_t(runMode);
  job[8] = 'R';
  shell.settings.setNextJobKnown(true);
}

// The first field that differs decides. 13:45 is stored as 14, 46; against a job at 13, 59 the
// hour byte 14 is larger, so the job is due although 46 is below 59.
TEST_F(HookTest, DueWhenTheJobsMinuteHasComeComparedFieldByField) {
  dos::DateTime now;
  now.year = 2026, now.month = 3, now.day = 4, now.hour = 13, now.minute = 45;
  const struct {
    std::array<uint8_t, 5> job;  // year - 1900, month, day, hour + 1, minute + 1
    bool due;
  } cases[] = {
      {{126, 3, 4, 14, 46}, true},   // this minute
      {{126, 3, 4, 14, 47}, false},  // the next minute
      {{126, 3, 4, 13, 59}, true},   // an hour ago, a later minute
      {{125, 12, 31, 24, 60}, true}, // last year, every later field larger
      {{126, 4, 1, 1, 1}, false},    // next month, every later field smaller
      {{127, 1, 1, 1, 1}, false},
  };
  for (const auto& c : cases) {
    // markJobDue answers false while the flag is set, so a due case would spoil the next one
    // without this.
    shell.run.jobDue = false;
    setNextJob(shell, c.job);
    EXPECT_EQ(markJobDue(shell, now), c.due) << int(c.job[0]) << "," << int(c.job[1]) << "," << int(c.job[4]);
    EXPECT_EQ(shell.run.jobDue, c.due);
  }
  shell.run.jobDue = false;
  shell.settings.setNextJobKnown(false);
  EXPECT_FALSE(markJobDue(shell, now)) << "no next job";
}

TEST_F(HookTest, ClockIsDrawnAtTheFirstTickThenEvery91Ticks) {
  start("2026-03-04 13:45:00");
  passTicks(1);
  EXPECT_EQ(cells(24, 71, 9), " 1:45pm  ");
  EXPECT_EQ(shell.video().attrAt(24, 71), shell.colour(settings::ColourItem::CommandLines));
  // Marks over the eight cells the clock writes (seven of time, one for the run mode) show whether
  // a tick has redrawn it.
  shell.video().write(24, 71, "########", 0x07);
  passTicks(90);
  EXPECT_EQ(cells(24, 71, 8), "########");
  passTicks(1);
  EXPECT_EQ(cells(24, 71, 8), " 1:45pm ");
}

TEST_F(HookTest, ClockWaitsWhileStartUpHoldsTheTimerWork) {
  start();
  suspendTimerWork(shell, true);
  // More than two periods of 91 ticks, so a clock that was not held back would have been drawn.
  passTicks(200);
  EXPECT_EQ(cells(24, 71, 8), std::string(8, ' '));
  suspendTimerWork(shell, false);
  presetClockTick(shell);
  passTicks(1);
  EXPECT_EQ(cells(24, 71, 8), " 1:45pm ");
}

TEST_F(HookTest, ClockColourFollowsTheScreenItIsOn) {
  start();
  shell.fullScreenEditor = true;
  passTicks(1);
  EXPECT_EQ(shell.video().attrAt(24, 71), shell.colour(settings::ColourItem::ToolEditDesktop));
}

TEST_F(HookTest, ClockSitsOnTheLastRowOfATallScreen) {
  pc::HeadlessConsole tall(50);
  ASSERT_TRUE(screen::video().setRows(50));
  // With 25 extra rows the clock's row 24 becomes row 49, and row 24 must stay blank.
  shell.layout.extraRows = 25;
  dos::setMonotonicClockForTests([&] { return int64_t(tall.nowMs()) * 1000000; });
  start("2026-03-04 00:30");
  passTicks(1);
  EXPECT_EQ(shell.video().readText(49, 71, 8), " 0:30am ");
  EXPECT_EQ(shell.video().readText(24, 71, 8), std::string(8, ' '));
}

TEST_F(HookTest, DueJobShowsItsLetterAndRingsOnceUntilItHasFired) {
  start("2026-03-04 13:45:00");
  setNextJob(shell, {126, 3, 4, 14, 47}, 'I');  // 13:46
  passTicks(1);
  EXPECT_EQ(cells(24, 71, 8), " 1:45pm ");
  EXPECT_FALSE(shell.run.jobDue);
  // 1.2 minutes are 72 seconds, which passes 13:46 and leaves time for a redraw; the due check
  // runs only when the clock is refreshed.
  passMinutes(1.2);
  EXPECT_TRUE(shell.run.jobDue);
  EXPECT_EQ(cells(24, 71, 8), " 1:46pmI");
  EXPECT_EQ(console.display.bells(), 1);
  // Two more redraws: the flag is already set, so markJobDue answers false and no bell sounds,
  // while the letter is written again.
  passTicks(2 * 91);
  EXPECT_EQ(cells(24, 71, 8), " 1:46pmI");
  EXPECT_EQ(console.display.bells(), 1) << "the bell sounds once";
  shell.run.jobDue = false;  // the job fired; the next job lies ahead
  setNextJob(shell, {126, 3, 5, 1, 1});
  passTicks(91);
  EXPECT_EQ(cells(24, 71, 8), " 1:46pm ");
}

}  // namespace
}  // namespace sched
