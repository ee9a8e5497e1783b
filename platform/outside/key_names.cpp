// The Ctrl key table of the keyboard stuffer.
#include "platform/outside/key_names.h"

#include <array>
#include <string>

#include "platform/text/letter_case.h"

namespace outside {

namespace {

// Turns the name of a key into the code and shift state of Ctrl with that key. ctrlKeyNameLength
// measures how much of a text is a name, and ctrlKey looks such a name up. Both work on an
// upper-case copy, try the table first and then fall back to a single letter.
struct NamedKey {
  std::string_view name;
  input::KeyCode code;
};

// Names have to be in upper case here, or the comparisons with the upper-case copies would never
// match.
constexpr std::array<NamedKey, 17> kCtrlKeys = {{
    {"F1", input::extended(0x5E)},  {"F2", input::extended(0x5F)},  {"F3", input::extended(0x60)},
    {"F4", input::extended(0x61)},  {"F5", input::extended(0x62)},  {"F6", input::extended(0x63)},
    {"F7", input::extended(0x64)},  {"F8", input::extended(0x65)},  {"F9", input::key::CtrlF9},
    {"F10", input::extended(0x67)}, {"F11", input::extended(0x89)}, {"F12", input::extended(0x8A)},
    {"HOME", input::key::CtrlHome}, {"END", input::key::CtrlEnd},   {"PGUP", input::key::CtrlPgUp},
    {"PGDN", input::key::CtrlPgDn}, {"ENTER", input::key::CtrlEnter},
}};

}  // namespace

std::optional<input::KeyEvent> ctrlKey(std::string_view name) {
  std::string n = text::upper(name);
  for (const auto& k : kCtrlKeys)
    if (k.name == n) return input::KeyEvent{k.code, input::kCtrl};
  if (n.size() == 1 && n[0] >= 'A' && n[0] <= 'Z')
    return input::KeyEvent{static_cast<input::KeyCode>(n[0] - 'A' + 1), input::kCtrl};
  return std::nullopt;
}

size_t ctrlKeyNameLength(std::string_view text) {
  std::string t = text::upper(text);
  size_t best = 0;
  for (const auto& k : kCtrlKeys)
    if (t.starts_with(k.name) && k.name.size() > best) best = k.name.size();
  if (best == 0 && !t.empty() && t[0] >= 'A' && t[0] <= 'Z') best = 1;
  return best;
}

}  // namespace outside
