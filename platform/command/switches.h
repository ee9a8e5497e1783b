// The switches of a DOS program's command tail, read against the program's own table:
// glued ("/S/E") or apart, in upper or lower case, before or after the names.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace command {

enum class SwitchValue {
  None,    // the switch alone: "/S"
  Text,    // what follows the name, past one ':' if there is one: "/D:1-1-94", "/D1-1-94"
  Number,  // digits right after the name: "/LB5", "/+12"; an empty name is "/nnnn"
};

struct Switch {
  std::string_view name;  // upper case, without the '/': "S", "-Y", "LB"
  int id;                 // what the program calls it, for its `switch`
  SwitchValue value = SwitchValue::None;
};

struct GivenSwitch {
  int id;
  std::string value;  // as typed
};

struct ProgramArgs {
  std::vector<std::string> names;      // the words that are no switches
  std::vector<GivenSwitch> switches;   // in the order given
  std::string unknown;                 // the first switch not in the table, as typed; the words stop there
};

// The first row that matches a switch wins.
ProgramArgs parseSwitches(std::string_view tail, std::span<const Switch> table);

}  // namespace command
