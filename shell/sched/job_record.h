// A job of KZ_JOBS!.DAT: its 11-byte header (mark, 0xFE, nine key bytes) and text line;
// the date-time text of the job editor and the rescheduling arithmetic.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace sched {

constexpr size_t kJobHeaderSize = 11;  // CR LF follow it on file: 13 bytes read as a block
constexpr size_t kJobKeyOffset = 2;
constexpr size_t kJobKeySize = 9;
constexpr size_t kJobDateSize = 5;  // year, month, day, hour, minute of the key
constexpr size_t kJobTextLength = 50;
constexpr size_t kJobToolNameLength = 14;
constexpr uint8_t kLiveJob = 'S';
constexpr uint8_t kDeletedJob = ' ';
constexpr uint8_t kYearLimit = 150;  // 2050

enum RepeatUnit : uint8_t { RepeatYear = 1, RepeatMonth, RepeatDay, RepeatHour, RepeatMinute };

// The fields in their stored form: year - 1900, month, day, hour + 1, minute + 1.
using JobStamp = std::array<uint8_t, kJobDateSize>;
JobStamp stampOf(const dos::DateTime& t);

struct JobRecord {
  std::array<uint8_t, kJobHeaderSize> header{};
  // The line after the header as on file, its line end included.
  std::string textLine;
  // Bytes that hold no readable job, kept in their place so that nothing is lost.
  bool damaged = false;

  bool live() const { return !damaged && header[0] == kLiveJob; }
  uint8_t year() const { return header[2]; }
  uint8_t month() const { return header[3]; }
  uint8_t day() const { return header[4]; }
  uint8_t hour() const { return header[5]; }
  uint8_t minute() const { return header[6]; }
  char runMode() const { return char(header[7]); }
  char kind() const { return char(header[8]); }
  uint8_t repeatUnit() const { return header[9]; }
  uint8_t repeatAmount() const { return header[10]; }
  void setRunMode(char m) { header[7] = uint8_t(m); }
  std::string_view key() const { return {reinterpret_cast<const char*>(header.data()) + kJobKeyOffset, kJobKeySize}; }
  JobStamp stamp() const { return {header[2], header[3], header[4], header[5], header[6]}; }
  // Every field in its range: a live header with others is no job to run or list.
  bool valid() const;
  // A live job that can run and be listed.
  bool usable() const { return live() && valid(); }

  // The text after the kind letter and 0xFE, at most 50 characters.
  std::string text() const;
  void setText(std::string_view text);
};

// A new job at this minute: run if idle, reminder, no repeat, no text.
JobRecord newJob(const dos::DateTime& now);

// Byte-by-byte order of the nine key bytes.
int compareKeys(std::string_view a, std::string_view b);
bool earlierThan(const JobRecord& job, const JobStamp& now);

// "YY,MM,DD,hh,mm" with "R" and two digits after the field of the repeat's unit.
std::string dateTimeText(const JobRecord& job);
// Checks the edited date-time text and the two flag letters and stores them in the
// header; false (the job unchanged) on any fault or a time before now.
bool applyJobEntry(JobRecord& job, std::string_view dateTime, std::string_view flags, const JobStamp& now);

// Moves the job on by its repeat, with carry into the larger fields; false when the year
// would pass 2050 (the job is then unchanged).
bool addRepeat(JobRecord& job);

}  // namespace sched
