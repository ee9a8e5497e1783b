// The switches of a DOS program's command tail, read against the program's own table:
// glued ("/S/E") or apart, in upper or lower case, before or after the names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace command {

enum class SwitchValue {
  None,      // the switch alone: "/S"
  Text,      // what follows the name, past one ':' if there is one: "/D:1-1-94", "/D1-1-94"
  Number,    // digits right after the name: "/LB5", "/+12"; an empty name is "/nnnn"
  NextWord,  // alone, the word after it (whatever it is); else what follows a ':': "/M name", "/M:name"
};

// A row with an empty name and a Text value takes every switch that no row before it
// took: the program passes them over, or names the bad one itself.
struct Switch {
  std::string_view name;  // upper case, without the '/': "S", "-Y", "LB"
  int id;                 // what the program calls it, for its `switch`
  SwitchValue value = SwitchValue::None;
  bool negatable = false;  // "/-W" is the switch too, turned off (a preset's, by the command line)
};

inline constexpr bool kNegatable = true;

struct SwitchTable {
  std::span<const Switch> switches;
  // The first name ends the switches: it and every word after it are names, as typed
  // (a string to find, a program and its own switches).
  bool switchesFirst = false;
};

struct GivenSwitch {
  int id;
  std::string value;        // as typed
  bool off = false;         // given as "/-X"
  std::string word;         // the whole switch as typed, for a message: "/a:q"
  size_t namesBefore = 0;   // the names given before it: where a switch that binds to a file stood
};

struct ProgramArgs {
  std::vector<std::string> names;      // the words that are no switches
  std::vector<GivenSwitch> switches;   // in the order given
  std::string unknown;                 // the first switch not in the table, as typed; the words stop there
};

// The first row that matches a switch wins. The tail is cut into words as the DOS
// programs cut theirs; a program that cuts its own passes its words.
ProgramArgs parseSwitches(std::string_view tail, const SwitchTable& table);
ProgramArgs parseSwitches(std::span<const std::string> words, const SwitchTable& table);

}  // namespace command
