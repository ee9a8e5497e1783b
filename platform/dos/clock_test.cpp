// Tests of the DOS clock (DOS_CLOCK with a fake monotonic clock) and of packed dates.
#include "platform/dos/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dos/test_folder.h"

namespace dos {
namespace {

// Drives the DOS clock from a nanosecond counter that the tests move by hand, so no test has to
// wait. start() sets DOS_CLOCK and installs the counter; the setting takes effect at the next
// clock call, and the counter's value at that moment becomes the starting point. TearDown removes
// both, since the installed function points into the fixture. The tests without the fixture check
// the setting's parser and the packed dates directly.
class Clock : public ::testing::Test {
 protected:
  // Starts away from zero, so a clock that used the counter itself instead of the difference would
  // be five seconds off.
  int64_t nanos = 5'000'000'000;
  void start(const char* setting) {
    ::setenv("DOS_CLOCK", setting, 1);
    resetForTests();
    setMonotonicClockForTests([this] { return nanos; });
  }
  void TearDown() override {
    ::unsetenv("DOS_CLOCK");
    setMonotonicClockForTests(nullptr);
    resetForTests();
  }
};

TEST_F(Clock, FixedStartThatRunsOn) {
  start("2024-02-28 23:59:30");
  struct Step {
    int64_t advanceSeconds;
    DateTime want;
  };
  // The advances add up from row to row. The first, of 0, makes the clock take its start; 306 days
  // after 1 March is 1 January.
  const Step steps[] = {
      {0, {2024, 2, 28, 23, 59, 30, 0, 3}},
      {29, {2024, 2, 28, 23, 59, 59, 0, 3}},
      {1, {2024, 2, 29, 0, 0, 0, 0, 4}},  // leap day
      {86400, {2024, 3, 1, 0, 0, 0, 0, 5}},
      {86400 * 306, {2025, 1, 1, 0, 0, 0, 0, 3}},
  };
  for (const auto& s : steps) {
    nanos += s.advanceSeconds * 1'000'000'000;
    DateTime n = now();
    EXPECT_EQ(n.year, s.want.year);
    EXPECT_EQ(n.month, s.want.month);
    EXPECT_EQ(n.day, s.want.day);
    EXPECT_EQ(n.hour, s.want.hour);
    EXPECT_EQ(n.minute, s.want.minute);
    EXPECT_EQ(n.second, s.want.second);
    EXPECT_EQ(n.weekday, s.want.weekday) << n.year << "-" << n.month << "-" << n.day;
  }
  // The start has whole seconds, so the hundredths come from the counter alone: 470,000,000 /
  // 10,000,000 = 47.
  nanos += 470'000'000;
  EXPECT_EQ(now().hundredths, 47);
}

TEST_F(Clock, SecondsAreOptional) {
  start("1999-12-31 23:59");
  DateTime n = now();
  EXPECT_EQ(n.second, 0);
  EXPECT_EQ(n.minute, 59);
  EXPECT_EQ(n.weekday, 5);
}

TEST_F(Clock, FilesWrittenCarryTheDosDate) {
  TestFolder t;
  t.file("old.txt", "o");
  start("1998-07-01 12:00:00");
  t.mount("C=" + t.root());
  setMonotonicClockForTests([this] { return nanos; });
  // This call fixes the starting point. Without it the clock might first be read after the
  // advance, and the ninety seconds would be lost.
  ASSERT_EQ(now().minute, 0);
  nanos += 90'000'000'000;  // ninety seconds on
  Handle h = -1;
  uint32_t n = 0;
  ASSERT_EQ(create("NEW.TXT", 0, h), Error::None);
  ASSERT_EQ(close(h), Error::None);
  ASSERT_EQ(open("OLD.TXT", Access::ReadWrite, h), Error::None);
  ASSERT_EQ(write(h, "x", 1, n), Error::None);
  ASSERT_EQ(close(h), Error::None);
  for (const char* name : {"NEW.TXT", "OLD.TXT"}) {
    FindData fd;
    ASSERT_EQ(findFirst(name, 0, fd), Error::None);
    EXPECT_EQ(fd.date, packDate(1998, 7, 1)) << name;
    // 12:00:00 and ninety seconds; 30 is even, so packing loses nothing.
    EXPECT_EQ(fd.time, packTime(12, 1, 30)) << name;
  }
  // A time set on purpose is kept, and a file only read keeps its own.
  ASSERT_EQ(open("OLD.TXT", Access::ReadWrite, h), Error::None);
  ASSERT_EQ(write(h, "y", 1, n), Error::None);
  // Set after the write, so closing must not put the clock's time over it.
  ASSERT_EQ(setFileTime(h, packDate(1990, 1, 2), packTime(3, 4, 6)), Error::None);
  ASSERT_EQ(close(h), Error::None);
  // An hour passes, so a stamp wrongly taken at the read-only open or close would differ.
  nanos += 3600'000'000'000;
  ASSERT_EQ(open("OLD.TXT", Access::Read, h), Error::None);
  ASSERT_EQ(close(h), Error::None);
  FindData fd;
  ASSERT_EQ(findFirst("OLD.TXT", 0, fd), Error::None);
  EXPECT_EQ(fd.date, packDate(1990, 1, 2));
  EXPECT_EQ(fd.time, packTime(3, 4, 6));
}

TEST(ClockSetting, RefusesWhatIsNoDate) {
  // The last entry has the right length and separators, so only the digit check can refuse it.
  // Others fail on length, such as a one-digit second, or on range, such as 29 February in 2023.
  const char* bad[] = {"2024-02-30 10:00", "2023-02-29 10:00", "2024-13-01 10:00", "2024-01-01 24:00",
                       "2024-01-01 10:60", "2024-01-01 10:00:61", "1979-12-31 10:00", "2024-1-1 10:00",
                       "2024-01-01T10:00", "", "2024-01-01 10:00:5", "abcd-ef-gh ij:kl"};
  for (const char* b : bad) {
    DateTime dt;
    EXPECT_FALSE(parseClockSetting(b, dt)) << b;
  }
  DateTime dt;
  ASSERT_TRUE(parseClockSetting("2096-02-29 07:08:09", dt));
  EXPECT_EQ(dt.day, 29);
  EXPECT_EQ(dt.second, 9);
}

TEST(PackedDates, ClampedToTheDosRange) {
  struct Case {
    int y, m, d;
    uint16_t want;
  };
  // The limits in bits: 1 << 5 | 1 is 0x0021, and 127 << 9 | 12 << 5 | 31 is 0xFF9F.
  const Case cases[] = {
      {1980, 1, 1, 0x0021},
      {1979, 12, 31, 0x0021},
      {1970, 1, 1, 0x0021},
      {2107, 12, 31, 0xFF9F},
      {2200, 1, 1, 0xFF9F},
      {2026, 12, 22, static_cast<uint16_t>(46 << 9 | 12 << 5 | 22)},
  };
  for (const auto& c : cases) EXPECT_EQ(packDate(c.y, c.m, c.d), c.want) << c.y;
  EXPECT_EQ(packTime(23, 59, 59), 23 << 11 | 59 << 5 | 29);
  uint16_t d = 0, t = 0;
  // Time 0 falls in 1969 or 1970 in every time zone, so the lower limit is expected wherever the
  // test runs.
  packHostTime(0, d, t);  // 1970
  EXPECT_EQ(d, 0x0021);
  EXPECT_EQ(t, 0);
  time_t back = 0;
  // Both directions use local time, so the round trip needs no particular zone. The second is even
  // because odd ones are rounded down.
  ASSERT_TRUE(unpackHostTime(packDate(2001, 9, 8), packTime(1, 46, 40), back));
  packHostTime(back, d, t);
  EXPECT_EQ(d, packDate(2001, 9, 8));
  EXPECT_EQ(t, packTime(1, 46, 40));
}

}  // namespace
}  // namespace dos
