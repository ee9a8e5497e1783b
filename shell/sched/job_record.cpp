// Job headers: field checks, the date-time text, adding a repeat with carry.
#include "shell/sched/job_record.h"

#include "platform/text/letter_case.h"
#include "shell/core/record_file.h"
#include "shell/sched/calendar.h"

namespace sched {
namespace {

// Positions in the header of stored bytes; month (3) and hour (5) lie between them, so field - 1
// is the next larger unit.
constexpr size_t kYearField = 2;
constexpr size_t kDayField = 4;
constexpr size_t kMinuteField = 6;
constexpr uint8_t kLastDay = 31;
// Indexed by repeat unit; units start at 1, so entry 0 only fills the gap.
constexpr std::array<int, 6> kRepeatLimits = {0, 150, 12, 31, 24, 60};
constexpr std::string_view kRunModes = "MIO";
constexpr std::string_view kKinds = "RT";

// On false, value is left untouched, and a text that ends too early fails like a non-digit does.
bool twoDigits(std::string_view s, size_t at, int& value) {
  if (at + 2 > s.size() || s[at] < '0' || s[at] > '9' || s[at + 1] < '0' || s[at + 1] > '9') return false;
  value = (s[at] - '0') * 10 + (s[at + 1] - '0');
  return true;
}

std::string twoDigitText(int v) { return {char('0' + v / 10 % 10), char('0' + v % 10)}; }

// The limit of a field in stored form; the day's depends on the job's month.
int fieldLimit(const JobRecord& job, size_t field) {
  switch (field) {
    case kYearField: return kYearLimit;
    case 3: return 12;
    // The carry changes the month while a day is being moved, so the length is looked up afresh on
    // each call.
    case kDayField: return monthLength(1900 + job.year(), job.month() >= 1 && job.month() <= 12 ? job.month() : 1);
    case 5: return 24;
    default: return 60;
  }
}

// Adds to one field and carries 1 into the next larger one by recursion. The limit is read before
// the carry, so a day overflow is measured by the old month: 31 January plus 1 day is 32 - 31 = 1,
// then February. On false the job may be half changed, so callers pass a copy.
bool addWithCarry(JobRecord& job, size_t field, int amount) {
  int v = job.header[field] + amount;
  const int limit = fieldLimit(job, field);
  if (v <= limit) {
    job.header[field] = uint8_t(v);
    return true;
  }
  if (field == kYearField) return false;
  job.header[field] = uint8_t(v - limit);
  if (!addWithCarry(job, field - 1, 1)) return false;
  // A day past 31 cannot be written as a date: it moves on once more, into the next month.
  if (field == kDayField && job.day() > kLastDay) return addWithCarry(job, field, 0);
  return true;
}

}  // namespace

// 1996-12-25 08:30 becomes 96, 12, 25, 9, 31.
JobStamp stampOf(const dos::DateTime& t) {
  return {uint8_t(t.year - 1900), uint8_t(t.month), uint8_t(t.day), uint8_t(t.hour + 1), uint8_t(t.minute + 1)};
}

// The mark in header[0] is not checked here, so a deleted job can pass. The unit's range is tested
// before it indexes kRepeatLimits. Day 31 passes in any month, as a month repeat leaves the day
// alone.
bool JobRecord::valid() const {
  return header[1] == core::kRecordMark && month() >= 1 && month() <= 12 && day() >= 1 && day() <= 31 &&
         hour() >= 1 && hour() <= 24 && minute() >= 1 && minute() <= 60 &&
         kRunModes.find(runMode()) != std::string_view::npos && kKinds.find(kind()) != std::string_view::npos &&
         repeatUnit() >= RepeatYear && repeatUnit() <= RepeatMinute && repeatAmount() <= kRepeatLimits[repeatUnit()];
}

std::string JobRecord::text() const {
  std::string_view line = textLine;
  const size_t end = line.find('\r');
  if (end != std::string_view::npos) line = line.substr(0, end);
  // Reached with a line feed at the end when the line has no CR.
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (line.size() >= 2 && uint8_t(line[1]) == core::kRecordMark) line.remove_prefix(2);
  return std::string(line.substr(0, kJobTextLength));
}

// Takes the kind letter from the header, so the header must be set first, as newJob does.
void JobRecord::setText(std::string_view text) {
  textLine = std::string(1, kind()) + char(core::kRecordMark) + std::string(text.substr(0, kJobTextLength)) + "\r\n";
}

JobRecord newJob(const dos::DateTime& now) {
  JobRecord job;
  const JobStamp s = stampOf(now);
  job.header = {kLiveJob, core::kRecordMark, s[0], s[1], s[2], s[3], s[4], 'I', 'R', RepeatYear, 0};
  job.setText("");
  return job;
}

// Compares as unsigned: years from 2028 are stored as 128 and up and would sort first as signed
// chars. A key that is a prefix of the other sorts before it.
int compareKeys(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return uint8_t(a[i]) < uint8_t(b[i]) ? -1 : 1;
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// A job at the current minute is not earlier.
bool earlierThan(const JobRecord& job, const JobStamp& now) { return job.stamp() < now; }

std::string dateTimeText(const JobRecord& job) {
  const int values[] = {job.year() >= 100 ? job.year() - 100 : job.year(), job.month(), job.day(), job.hour() - 1,
                        job.minute() - 1};
  std::string out;
  for (int f = 0; f < 5; ++f) {
    if (f > 0) out += ',';
    out += twoDigitText(values[f]);
    if (job.repeatAmount() != 0 && job.repeatUnit() == f + 1) out += 'R' + twoDigitText(job.repeatAmount());
  }
  return out;
}

bool applyJobEntry(JobRecord& job, std::string_view text, std::string_view flags, const JobStamp& now) {
  int values[5] = {};
  int unit = RepeatYear, amount = 0;
  bool repeated = false;
  size_t at = 0;
  for (int f = 0; f < 5; ++f) {
    if (!twoDigits(text, at, values[f])) return false;
    at += 2;
    // After the fifth field anything but "R" and two digits is not looked at.
    int r = 0;
    // In the first four fields an R without two digits is an error; after the minute it is
    // ignored. A second repeat is refused.
    if (at < text.size() && text::upper(text[at]) == 'R' && (f < 4 || twoDigits(text, at + 1, r))) {
      if (repeated || !twoDigits(text, at + 1, amount)) return false;
      repeated = true;
      unit = f + 1;
      at += 3;
    }
    if (f < 4) {
      if (at >= text.size() || text[at] != ',') return false;
      ++at;
    }
  }
  int year = values[0];
  // 52 to 99 mean 1952 to 1999 and 00 to 50 mean 2000 to 2050, which leaves 51 without a year.
  if (year == 51) return false;
  if (year <= 50) year += 100;
  if (values[1] < 1 || values[1] > 12 || values[2] < 1 || values[2] > 31 || values[3] > 23 || values[4] > 59)
    return false;
  if (amount > kRepeatLimits[size_t(unit)]) return false;
  // "R00" is stored just like no repeat, in the form newJob uses.
  if (amount == 0) unit = RepeatYear;
  if (flags.size() < 2) return false;
  const char mode = text::upper(flags[0]), kind = text::upper(flags[1]);
  if (kRunModes.find(mode) == std::string_view::npos || kKinds.find(kind) == std::string_view::npos) return false;
  JobRecord edited = job;
  edited.header = {kLiveJob, core::kRecordMark, uint8_t(year), uint8_t(values[1]), uint8_t(values[2]),
                   uint8_t(values[3] + 1), uint8_t(values[4] + 1), uint8_t(mode), uint8_t(kind), uint8_t(unit),
                   uint8_t(amount)};
  if (earlierThan(edited, now)) return false;
  job = edited;
  return true;
}

bool addRepeat(JobRecord& job) {
  JobRecord moved = job;
  // Maps units 1 to 5 to fields 2 to 6: a day repeat gives 6 - (5 - 3) = 4.
  if (!addWithCarry(moved, kMinuteField - (RepeatMinute - job.repeatUnit()), job.repeatAmount())) return false;
  job = moved;
  return true;
}

}  // namespace sched
