// CLS: clears the terminal (nothing when the output is a file or a pipe).
#include <unistd.h>

#include "platform/command/commands.h"
#include "platform/command/console_out.h"

namespace command {

void cmdCls(Interpreter&, std::string_view) {
  if (::isatty(STDOUT_FILENO)) out("\x1b[H\x1b[2J");
}

}  // namespace command
