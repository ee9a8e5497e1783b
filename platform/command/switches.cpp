// Reading a command tail's switches against a program's table.
#include "platform/command/switches.h"

#include "platform/command/dos_text.h"
#include "platform/command/program_words.h"

namespace command {

namespace {

bool isNumber(std::string_view digits) {
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// True when `word` is the switch `s`; `given` then holds whether it was turned off and
// what followed its name, as typed. `wantsNext` is set when its value is the next word.
bool matches(const Switch& s, std::string_view word, std::string_view upperWord, GivenSwitch& given, bool& wantsNext) {
  std::string_view body = upperWord.substr(1);
  const bool off = s.negatable && body.starts_with('-');
  if (off) body.remove_prefix(1);
  if (!body.starts_with(s.name)) return false;
  std::string_view rest = word.substr(1 + off + s.name.size());
  wantsNext = false;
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
    case SwitchValue::NextWord:
      if (rest.empty()) wantsNext = true;
      else if (rest.starts_with(':')) rest.remove_prefix(1);
      else return false;
      break;
  }
  given.off = off;
  given.value = std::string(rest);
  return true;
}

}  // namespace

ProgramArgs parseSwitches(std::string_view tail, const SwitchTable& table) {
  return parseSwitches(programWords(tail), table);
}

ProgramArgs parseSwitches(std::span<const std::string> words, const SwitchTable& table) {
  ProgramArgs args;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (!isSwitch(w) || (table.switchesFirst && !args.names.empty())) {
      args.names.push_back(w);
      continue;
    }
    std::string u = upper(w);
    bool known = false;
    for (const auto& s : table.switches) {
      GivenSwitch given{s.id, {}, false, w, args.names.size()};
      bool wantsNext = false;
      if (!matches(s, w, u, given, wantsNext)) continue;
      if (wantsNext && i + 1 < words.size()) given.value = words[++i];
      args.switches.push_back(std::move(given));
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
