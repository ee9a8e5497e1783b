// VER: the version of this DOS.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/prompt_text.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays the version.\n"
    "\n"
    "VER\n";

}  // namespace

void cmdVer(Interpreter&, std::string_view) {
  out("\r\n");
  outLine(kVersionText);
}

const InternalCommand kVerCommand{"VER", cmdVer, true, kUsage};

}  // namespace command
