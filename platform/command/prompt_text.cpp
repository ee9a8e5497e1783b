// Expanding PROMPT's $ codes.
#include "platform/command/prompt_text.h"

#include <cstdio>

#include "platform/command/commands.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// The prompt is built from left to right, each '$' taking the next character as its code, with
// drive, directory and clock asked from DOS as their codes come up. The names here are indexed by
// weekday, Sunday being 0.
constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string currentPath() {
  int drive = dos::currentDrive();
  std::string p = std::string(1, static_cast<char>('A' + drive)) + ":";
  // A drive that reports an error puts that error's text into the prompt in place of the path.
  if (dos::Error e = dos::driveStatus(drive); e != dos::Error::None) return errorText(static_cast<int>(e));
  std::string dir;
  dos::currentDirectory(-1, dir);
  return p + "\\" + dir;
}

}  // namespace

std::string expandPrompt(std::string_view spec) {
  std::string r;
  for (size_t i = 0; i < spec.size(); ++i) {
    // A '$' that ends the text has no code and is kept as it is.
    if (spec[i] != '$' || i + 1 >= spec.size()) {
      r += spec[i];
      continue;
    }
    char code = static_cast<char>(dos::upperCase(static_cast<uint8_t>(spec[++i])));
    dos::DateTime t;
    char text[32];
    switch (code) {
      case 'P': r += currentPath(); break;
      case 'N': r += static_cast<char>('A' + dos::currentDrive()); break;
      case 'G': r += '>'; break;
      case 'L': r += '<'; break;
      case 'B': r += '|'; break;
      case 'Q': r += '='; break;
      case '$': r += '$'; break;
      case 'E': r += '\x1B'; break;
      case '_': r += "\r\n"; break;
      case 'H':
        // Takes back one byte of the text built so far: "AB$HC" gives "AC". pop_back on an empty
        // string is undefined, hence the test.
        if (!r.empty()) r.pop_back();
        break;
      case 'V': r += kVersionText; break;
      case 'T':
        t = dos::now();
        std::snprintf(text, sizeof text, "%2d:%02d:%02d.%02d", t.hour, t.minute, t.second, t.hundredths);
        r += text;
        break;
      case 'D':
        t = dos::now();
        std::snprintf(text, sizeof text, "%s %02d-%02d-%04d", kDayNames[t.weekday % 7], t.month, t.day, t.year);
        r += text;
        break;
      // An unknown code vanishes together with its '$'.
      default: break;
    }
  }
  return r;
}

}  // namespace command
