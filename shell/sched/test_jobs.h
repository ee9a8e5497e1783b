// Test helpers for the jobs file: a job record as stored, the hour and minute in their
// true values.
#pragma once

#include <string>
#include <string_view>

namespace sched::testing {

constexpr std::string_view kLeading = "Job list\r\n";

inline std::string job(int y, int mo, int d, int h, int mi, char mode, char kind, int unit, int amount,
                       const std::string& text, char mark = 'S') {
  return std::string{mark, char(0xFE), char(y - 1900), char(mo), char(d), char(h + 1), char(mi + 1), mode, kind,
                     char(unit), char(amount)} +
         "\r\n" + std::string{kind, char(0xFE)} + text + "\r\n";
}

}  // namespace sched::testing
