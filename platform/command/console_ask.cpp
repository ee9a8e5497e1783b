// One-key questions.
#include "platform/command/console_ask.h"

#include <string>

#include "platform/console/console_key.h"
#include "platform/console/console_out.h"
#include "platform/input/keys.h"
#include "platform/text/letter_case.h"

namespace command {

// Asks a question and reads console keys in a loop, passing over what was not offered without an
// echo.
char askKey(std::string_view question, std::string_view keys) {
  console::out(question);
  for (;;) {
    auto k = console::readConsoleKey();
    if (!k) {
      console::out("\r\n");
      return 0;
    }
    if (k->code == 0x03 || k->code == input::key::CtrlBreak) {
      console::out("^C\r\n");
      return 3;
    }
    // The cast to char would cut a code above 0xFF to its low byte, which could then pass for an
    // offered letter.
    if (k->code > 0xFF) continue;
    char typed = static_cast<char>(k->code);
    char c = text::upper(typed);
    if (keys.find(c) != std::string_view::npos) {
      console::out(std::string(1, typed) + "\r\n");
      return c;
    }
  }
}

}  // namespace command
