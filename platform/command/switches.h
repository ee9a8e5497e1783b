// A command's switches as one table of rows, read by one parser.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command/dos_text.h"
#include "platform/command/program_words.h"

namespace command {

// What a row with a value made of the switch: taken, refused with the error to show, or
// none of its business (the next rows are asked).
struct SwitchValue {
  enum Kind { Taken, Refused, NotMine } kind;
  std::string_view error = {};
};

// A row names a switch as typed, upper case with its slash ("/S", "/-Y"). A flag row sets
// the flag; a row with a value is asked for every switch that begins with its name and
// gets what follows the name ("/D:01-02-96" gives ":01-02-96", "/LB5" gives "5").
template <class Options>
struct SwitchRow {
  std::string_view name;
  bool Options::*flag = nullptr;
  SwitchValue (*value)(Options& options, std::string_view rest) = nullptr;
};

struct SwitchesRead {
  std::vector<std::string> names;  // the words that are no switches, in order
  std::string bad;                 // the first switch refused, as typed (upper case)
  std::string_view error;          // what its row said of its value; empty when no row knows it
  bool ok() const { return bad.empty(); }
};

// Reads the words of a program's tail: a switch goes to the first row that takes it.
template <class Options>
SwitchesRead readSwitches(std::string_view args, std::span<const SwitchRow<Options>> rows, Options& options) {
  SwitchesRead read;
  for (const std::string& w : programWords(args)) {
    if (!isSwitch(w)) {
      read.names.push_back(w);
      continue;
    }
    const std::string u = upper(w);
    SwitchValue made{SwitchValue::NotMine};
    for (const SwitchRow<Options>& row : rows) {
      if (row.flag && u == row.name) {
        options.*row.flag = true;
        made = {SwitchValue::Taken};
      } else if (row.value && u.starts_with(row.name)) {
        made = row.value(options, std::string_view(u).substr(row.name.size()));
      }
      if (made.kind != SwitchValue::NotMine) break;
    }
    if (made.kind != SwitchValue::Taken) {
      read.bad = u;
      read.error = made.error;
      return read;
    }
  }
  return read;
}

}  // namespace command
