// Reading a command tail's switches against a program's table.
#include "platform/command/switches.h"

#include "platform/command/dos_text.h"
#include "platform/command/program_words.h"

namespace command {

namespace {

bool isNumber(std::string_view digits) {
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// True when `word` is the switch `s`; `value` is then what followed its name, as typed.
bool matches(const Switch& s, std::string_view word, std::string_view upperWord, std::string& value) {
  std::string_view body = upperWord.substr(1);
  if (!body.starts_with(s.name)) return false;
  std::string_view rest = word.substr(1 + s.name.size());
  switch (s.value) {
    case SwitchValue::None:
      if (!rest.empty()) return false;
      break;
    case SwitchValue::Text:
      if (rest.starts_with(':')) rest.remove_prefix(1);
      break;
    case SwitchValue::Number:
      if (!isNumber(rest)) return false;
      break;
  }
  value = std::string(rest);
  return true;
}

}  // namespace

ProgramArgs parseSwitches(std::string_view tail, std::span<const Switch> table) {
  ProgramArgs args;
  for (const auto& w : programWords(tail)) {
    if (!isSwitch(w)) {
      args.names.push_back(w);
      continue;
    }
    std::string u = upper(w);
    bool known = false;
    for (const auto& s : table) {
      std::string value;
      if (!matches(s, w, u, value)) continue;
      args.switches.push_back({s.id, std::move(value)});
      known = true;
      break;
    }
    if (!known) {
      args.unknown = w;
      break;
    }
  }
  return args;
}

}  // namespace command
