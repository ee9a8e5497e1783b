// DATE: shows the machine's date and asks for a new one, or sets the one given.
#include <cstdio>

#include "platform/command/commands.h"
#include "platform/command/console_line.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/dos/dos.h"

namespace command {
namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays or sets the date.\n"
    "\n"
    "DATE [date]\n"
    "\n"
    "Type DATE without parameters to display the current date setting and\n"
    "a prompt for a new one.  Press ENTER to keep the same date.\n";

// Indexed from 0 for Sunday; cmdDate takes the weekday modulo 7, so the index stays inside the
// table.
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The digit count is kept beside the value because the value alone can't tell "5" from "0005", and
// the length decides whether a year gets its century added.
struct Field {
  int value = 0;
  size_t digits = 0;
};

// "mm-dd-yy" or "mm-dd-yyyy", with "-", "/" or "." between; two-digit years 80-99 are
// the 1900s, the others the 2000s.
bool setDateText(std::string_view text) {
  text = trim(text);
  Field f[3];
  size_t i = 0;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) {
      // The end of the text is tested first, so text[i] is not read past it. Each separator is
      // checked on its own, so "1-5/99" passes.
      if (i == text.size() || (text[i] != '-' && text[i] != '/' && text[i] != '.')) return false;
      ++i;
    }
    // Stopping at five digits keeps the value at 99999 or less, so it can't overflow. A sixth
    // digit is left unread and then fails as a separator or as trailing text.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && f[k].digits < 5) {
      f[k].value = f[k].value * 10 + (text[i++] - '0');
      ++f[k].digits;
    }
    if (f[k].digits == 0) return false;
  }
  if (i != text.size() || f[0].digits > 2 || f[1].digits > 2 ||
      (f[2].digits != 1 && f[2].digits != 2 && f[2].digits != 4))
    return false;
  int year = f[2].value;
  // "1-5-99" gives 99 + 1900 = 1999, and "3/7/24" gives 24 + 2000 = 2024. A four-digit year is
  // used as typed.
  if (f[2].digits <= 2) year += year >= 80 ? 1900 : 2000;
  // Only the shape of the text was checked here; a month of 13 gets this far, and the result of
  // setDate decides.
  return dos::setDate(year, f[0].value, f[1].value);
}

}  // namespace

void cmdDate(Interpreter&, std::string_view args) {
  std::string_view given = trim(args);
  if (!given.empty()) {
    // A date that was accepted ends the command without output; a refused one falls into the
    // prompt loop below, without the current date being shown.
    if (setDateText(given)) return;
    outLine("Invalid date");
  } else {
    dos::DateTime n = dos::now();
    char line[64];
    std::snprintf(line, sizeof line, "Current date is %s %02d-%02d-%04d", kWeekdays[n.weekday % 7], n.month, n.day,
                  n.year);
    outLine(line);
  }
  for (;;) {
    out("Enter new date (mm-dd-yy): ");
    auto typed = readConsoleLine();
    // No input, a blank line and an accepted date all end the loop; anything else is reported and
    // asked again.
    if (!typed || trim(*typed).empty() || setDateText(*typed)) return;
    outLine("Invalid date");
  }
}

const InternalCommand kDateCommand{"DATE", cmdDate, true, kUsage};

}  // namespace command
