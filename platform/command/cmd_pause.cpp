// PAUSE: waits for a key (stuffed keys count) before the batch goes on.
#include "platform/command/commands.h"
#include "platform/command/console_key.h"
#include "platform/command/console_out.h"

namespace command {

void cmdPause(Interpreter&, std::string_view) {
  out("Press any key to continue . . .");
  readConsoleKey();
  out("\r\n");
}

}  // namespace command
