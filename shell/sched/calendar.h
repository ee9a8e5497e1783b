// The month calendar of the "kal" commands, and the month lengths it shares with the jobs.
#pragma once

#include "shell/core/shell.h"

namespace sched {

// Gregorian: every fourth year is a leap year, except centuries not divisible by 400.
bool isLeapYear(int year);
int monthLength(int year, int month);

// Shows the current month; Page Up/Down (or I/Q) page through the months until Enter or Esc.
void showCalendar(core::Shell& shell);

}  // namespace sched
