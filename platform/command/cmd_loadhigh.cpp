// LOADHIGH / LH: runs the program; there is no upper memory to load it into, so the
// region switches (/L:... /S) are passed over.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/interpreter.h"
#include "platform/command/messages.h"

namespace command {

void cmdLoadhigh(Interpreter& in, std::string_view args) {
  std::string_view rest = trimLeft(args);
  while (!rest.empty() && rest.front() == '/') {
    size_t end = rest.find_first_of(" \t");
    rest = trimLeft(end == std::string_view::npos ? std::string_view() : rest.substr(end));
  }
  if (trim(rest).empty()) {
    outLine(kRequiredParameterMissing);
    return;
  }
  in.execute(rest);
}

}  // namespace command
