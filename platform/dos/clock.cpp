// Date and time: the host clock, or the machine's clock set apart from it by an offset.
#include "platform/dos/clock.h"

#include <cstdlib>
#include <optional>

#include "platform/dos/machine_state.h"

namespace dos {
namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at a year's end.
  y -= m <= 2;
  // Rounds down for negative years as well, where plain division would round towards zero. An era
  // is 400 years, or 146097 days.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March. For 1 April the month index is 1, so (153 + 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 moves day 0 from 0000-03-01 to 1970-01-01. That date gives era 4 and doe 135080, and 4
  // * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last term matters on an era's final day:
  // 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Indexes 0 to 9 are March to December; 10 and 11 are January and February, for which the next
  // line adds the year back.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr int64_t kSecond = 1'000'000'000;
constexpr int64_t kDay = 86400 * kSecond;

// The host clock (UTC) in nanoseconds, which a set DOS clock runs on: an offset from it, not
// a fixed start, so that every program of a session reads the same running time.
int64_t hostNanos() {
  struct timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * kSecond + ts.tv_nsec;
}

// An offset that puts the machine's date where DOS cannot show it (before 1980, after
// 2099) comes from no DATE command: it is not taken.
bool showable(std::optional<int64_t> offset, int64_t host) {
  if (!offset) return true;
  int64_t civil = host + *offset;
  return civil >= daysFromCivil(1980, 1, 1) * kDay && civil < daysFromCivil(2100, 1, 1) * kDay;
}

struct ClockState {
  bool ready = false;
  std::optional<int64_t> offset;  // civil nanoseconds since 1970 minus the host clock
  std::function<int64_t()> host = hostNanos;
};

ClockState& raw() {
  static ClockState& s = *new ClockState;  // still there for the exit handler
  return s;
}

ClockState& state() {
  ClockState& s = raw();
  if (!s.ready) {
    s.ready = true;
    DateTime dt;
    const char* env = std::getenv("DOS_CLOCK");
    // DOS_CLOCK is where the session's clock starts; a later program runs on from there.
    if (const auto& taken = sessionMachineState()) {
      if (showable(taken->clockOffset, s.host())) s.offset = taken->clockOffset;
    } else if (env && parseClockSetting(env, dt)) {
      int64_t start = daysFromCivil(dt.year, dt.month, dt.day) * 86400 + dt.hour * 3600 + dt.minute * 60 + dt.second;
      s.offset = start * kSecond - s.host();
    }
  }
  return s;
}

// The DOS time as civil nanoseconds since 1970 (local time when the clock is the host's).
int64_t civilNow() {
  ClockState& s = state();
  if (s.offset) return s.host() + *s.offset;
  struct timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  struct tm tm{};
  ::localtime_r(&ts.tv_sec, &tm);
  return (static_cast<int64_t>(ts.tv_sec) + tm.tm_gmtoff) * kSecond + ts.tv_nsec;
}

bool isDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Needs digits only, which isDigits has checked; the parts have at most four, so int cannot
// overflow.
int toInt(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

}  // namespace

bool parseClockSetting(std::string_view t, DateTime& out) {
  // The length must be checked before the fixed positions below are read: 16 without seconds, 19
  // with them.
  if (t.size() != 16 && t.size() != 19) return false;
  if (t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || (t.size() == 19 && t[16] != ':')) return false;
  auto y = t.substr(0, 4), mo = t.substr(5, 2), d = t.substr(8, 2), h = t.substr(11, 2), mi = t.substr(14, 2);
  auto s = t.size() == 19 ? t.substr(17, 2) : std::string_view("00");
  for (auto part : {y, mo, d, h, mi, s})
    if (!isDigits(part)) return false;
  DateTime dt;
  dt.year = toInt(y);
  dt.month = toInt(mo);
  dt.day = toInt(d);
  dt.hour = toInt(h);
  dt.minute = toInt(mi);
  dt.second = toInt(s);
  // The month is tested before daysInMonth uses it as a table index.
  if (dt.year < 1980 || dt.year > 2099 || dt.month < 1 || dt.month > 12 || dt.day < 1 ||
      dt.day > daysInMonth(dt.year, dt.month) || dt.hour > 23 || dt.minute > 59 || dt.second > 59)
    return false;
  // Assigned only after every check, so a refused setting leaves the caller's value alone.
  out = dt;
  return true;
}

DateTime now() {
  int64_t civil = civilNow();
  if (civil < 0) civil = 0;
  DateTime dt;
  int64_t days = civil / kDay;
  int64_t rem = civil % kDay / kSecond;
  civilFromDays(days, dt.year, dt.month, dt.day);
  dt.hour = static_cast<int>(rem / 3600);
  dt.minute = static_cast<int>(rem / 60 % 60);
  dt.second = static_cast<int>(rem % 60);
  dt.hundredths = static_cast<int>(civil % kSecond / 10'000'000);
  dt.weekday = static_cast<int>((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
  return dt;
}

bool setDate(int year, int month, int day) {
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
    return false;
  int64_t timeOfDay = civilNow() % kDay;
  ClockState& s = state();
  s.offset = daysFromCivil(year, month, day) * kDay + timeOfDay - s.host();
  return true;
}

bool setTime(int hour, int minute, int second, int hundredths) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || hundredths < 0 ||
      hundredths > 99)
    return false;
  int64_t dayStart = civilNow() / kDay * kDay;
  ClockState& s = state();
  s.offset = dayStart + (hour * 3600 + minute * 60 + second) * kSecond + hundredths * 10'000'000 - s.host();
  return true;
}

bool clockStarted() { return raw().ready; }

void collectClockState(MachineState& m) { m.clockOffset = state().offset; }

void applyClockState(const MachineState& m) {
  ClockState& s = state();
  if (showable(m.clockOffset, s.host())) s.offset = m.clockOffset;
}

std::optional<time_t> setClockNow() {
  if (!state().offset) return std::nullopt;
  DateTime n = now();
  struct tm tm{};
  tm.tm_year = n.year - 1900;
  tm.tm_mon = n.month - 1;
  tm.tm_mday = n.day;
  tm.tm_hour = n.hour;
  tm.tm_min = n.minute;
  tm.tm_sec = n.second;
  tm.tm_isdst = -1;
  time_t t = ::mktime(&tm);
  if (t == static_cast<time_t>(-1)) return std::nullopt;
  return t;
}

// Seven bits of year since 1980, four of month, five of day. Outside 1980 to 2107 the month and
// day given are ignored and the nearest limit is returned. Within it they must already be valid,
// as they are not masked.
uint16_t packDate(int year, int month, int day) {
  if (year < 1980) return static_cast<uint16_t>(1 << 5 | 1);
  if (year > 2107) return static_cast<uint16_t>(127 << 9 | 12 << 5 | 31);
  return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}

uint16_t packTime(int hour, int minute, int second) {
  // Seconds are kept in steps of two, so 59 is stored as 29 and reads back as 58.
  return static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
}

namespace {
void packHostTimeOnce(time_t t, uint16_t& date, uint16_t& time) {
  struct tm tm{};
  if (!::localtime_r(&t, &tm) || tm.tm_year + 1900 < 1980) {
    date = packDate(1980, 1, 1);
    time = 0;
    return;
  }
  if (tm.tm_year + 1900 > 2107) {
    date = packDate(2107, 12, 31);
    time = packTime(23, 59, 58);
    return;
  }
  date = packDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  time = packTime(tm.tm_hour, tm.tm_min, tm.tm_sec);
}
}  // namespace

void packHostTime(time_t t, uint16_t& date, uint16_t& time) {
  // The files of a folder mostly share their times: a listing converts each once.
  thread_local struct {
    bool valid = false;
    time_t t = 0;
    uint16_t date = 0, time = 0;
  } last;
  if (last.valid && last.t == t) {
    date = last.date;
    time = last.time;
    return;
  }
  packHostTimeOnce(t, date, time);
  last = {true, t, date, time};
}

bool unpackHostTime(uint16_t date, uint16_t time, time_t& out) {
  struct tm tm{};
  tm.tm_year = (date >> 9) + 80;
  tm.tm_mon = ((date >> 5) & 15) - 1;
  tm.tm_mday = date & 31;
  tm.tm_hour = time >> 11;
  tm.tm_min = (time >> 5) & 63;
  tm.tm_sec = (time & 31) * 2;
  // The fields can hold more than a clock does, such as hour 31 or second 62, and a date of 0
  // gives month -1.
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 59)
    return false;
  tm.tm_isdst = -1;
  out = ::mktime(&tm);
  return out != static_cast<time_t>(-1);
}

void setMonotonicClockForTests(std::function<int64_t()> clock) {
  ClockState& s = raw();
  s.host = clock ? std::move(clock) : hostNanos;
  s.ready = false;  // read DOS_CLOCK again against the new clock
}

void resetClock() {
  auto host = raw().host;
  raw() = ClockState{};
  raw().host = host;
}

}  // namespace dos
