// zephkey: the keyboard stuffer. Its arguments are text to type; "/C" + a key name types
// Ctrl+that key ("/CF9"), "/R" types Enter. The keys go to the type-ahead file, where
// the next program to read the keyboard finds them first.
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console_out.h"
#include "platform/input/typeahead_file.h"
#include "platform/outside/key_names.h"
#include "platform/text/utf8.h"

namespace {

constexpr std::string_view kUsage = "Usage: zephkey text [/C<key>] [/R] ...  (/CF9 = Ctrl+F9, /R = Enter)";
constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";

input::KeyEvent charKey(char c) {
  auto b = static_cast<unsigned char>(c);
  bool shifted = (b >= 'A' && b <= 'Z') || kShifted.find(c) != std::string_view::npos;
  return {b, shifted ? input::kLeftShift : uint8_t{0}};
}

// Adds one argument's keys; false on a "/C" without a key name after it.
bool addArgument(std::string_view arg, std::vector<input::KeyEvent>& keys, bool& lastWasText) {
  bool firstText = true;
  for (size_t i = 0; i < arg.size();) {
    if (arg[i] == '/' && i + 1 < arg.size()) {
      char op = arg[i + 1];
      if (op == 'r' || op == 'R') {
        keys.push_back({input::key::Enter, 0});
        lastWasText = false;
        i += 2;
        continue;
      }
      if (op == 'c' || op == 'C') {
        size_t len = outside::ctrlKeyNameLength(arg.substr(i + 2));
        auto key = len ? outside::ctrlKey(arg.substr(i + 2, len)) : std::nullopt;
        if (!key) return false;
        keys.push_back(*key);
        lastWasText = false;
        i += 2 + len;
        continue;
      }
    }
    // Words given apart are typed with a blank between them.
    if (firstText && lastWasText) keys.push_back(charKey(' '));
    firstText = false;
    keys.push_back(charKey(arg[i]));
    lastWasText = true;
    ++i;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    console::outLine(kUsage);
    return 1;
  }
  std::vector<input::KeyEvent> keys;
  bool lastWasText = false;
  for (int i = 1; i < argc; ++i) {
    if (!addArgument(text::toCp437(argv[i]), keys, lastWasText)) {
      console::outLine(kUsage);
      return 1;
    }
  }
  auto path = input::typeaheadPath();
  if (!path) {
    console::outLine("zephkey: no type-ahead buffer (DOS_TYPEAHEAD is not set)");
    return 1;
  }
  if (!input::appendTypeahead(*path, keys)) {
    console::outLine("zephkey: cannot write the type-ahead buffer " + *path);
    return 1;
  }
  return 0;
}
