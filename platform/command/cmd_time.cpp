// TIME: shows the machine's time and asks for a new one, or sets the one given.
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
    "Displays or sets the system time.\n"
    "\n"
    "TIME [time]\n"
    "\n"
    "Type TIME with no parameters to display the current time setting and a prompt\n"
    "for a new one.  Press ENTER to keep the same time.\n";

// "hh[:mm[:ss[.cc]]]" on the 24-hour clock, or with "a" or "p" ("am", "pm") after it; ":"
// or "." between the parts, what is left out is 0.
bool setTimeText(std::string_view text) {
  text = trim(text);
  int fields[4] = {0, 0, 0, 0};
  size_t count = 0, i = 0;
  while (count < 4) {
    size_t start = i;
    int v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') v = v * 10 + (text[i++] - '0');
    if (i == start || i - start > 2) return false;
    // Hundredths are a fraction: ".4" is forty.
    if (count == 3 && i - start == 1) v *= 10;
    fields[count++] = v;
    if (i == text.size() || (text[i] != ':' && text[i] != '.')) break;
    ++i;
  }
  std::string_view rest = trim(text.substr(i));
  if (!rest.empty()) {
    std::string suffix = upper(rest);
    if (suffix != "A" && suffix != "P" && suffix != "AM" && suffix != "PM") return false;
    if (fields[0] < 1 || fields[0] > 12) return false;
    fields[0] %= 12;
    if (suffix[0] == 'P') fields[0] += 12;
  }
  return dos::setTime(fields[0], fields[1], fields[2], fields[3]);
}

}  // namespace

void cmdTime(Interpreter&, std::string_view args) {
  std::string_view given = trim(args);
  if (!given.empty()) {
    if (setTimeText(given)) return;
    outLine("Invalid time");
  } else {
    dos::DateTime n = dos::now();
    int hour = n.hour % 12 == 0 ? 12 : n.hour % 12;
    char line[64];
    std::snprintf(line, sizeof line, "Current time is %2d:%02d:%02d.%02d%c", hour, n.minute, n.second, n.hundredths,
                  n.hour < 12 ? 'a' : 'p');
    outLine(line);
  }
  for (;;) {
    out("Enter new time: ");
    auto typed = readConsoleLine();
    if (!typed || trim(*typed).empty() || setTimeText(*typed)) return;
    outLine("Invalid time");
  }
}

const InternalCommand kTimeCommand{"TIME", cmdTime, true, kUsage};

}  // namespace command
