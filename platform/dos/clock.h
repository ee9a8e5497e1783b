// The DOS clock and the packed DOS date and time of host file times.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/dos/dos.h"

namespace dos {

// Host time (local) to packed DOS date and time, clamped to 1980-01-01 .. 2107-12-31.
void packHostTime(time_t t, uint16_t& date, uint16_t& time);
// Packed DOS date and time (local) to host time; false for a value that is no date.
bool unpackHostTime(uint16_t date, uint16_t time, time_t& out);
// The DOS clock as host time while DATE, TIME or DOS_CLOCK set it apart from the host
// clock; files DOS writes then carry it.
std::optional<time_t> setClockNow();
// Parses "YYYY-MM-DD HH:MM[:SS]".
bool parseClockSetting(std::string_view text, DateTime& out);
// Replaces the host clock (nanoseconds) that a set DOS clock runs on, for tests.
void setMonotonicClockForTests(std::function<int64_t()> clock);
void resetClock();

}  // namespace dos
