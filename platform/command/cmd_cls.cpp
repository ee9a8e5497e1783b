// CLS: clears the terminal (nothing when the output is a file or a pipe).
#include <unistd.h>

#include "platform/command/commands.h"
#include "platform/command/console_out.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Clears the screen.\n"
    "\n"
    "CLS\n";

}  // namespace

void cmdCls(Interpreter&, std::string_view) {
  if (::isatty(STDOUT_FILENO)) out("\x1b[H\x1b[2J");
}

const InternalCommand kClsCommand{"CLS", cmdCls, true, kUsage};

}  // namespace command
