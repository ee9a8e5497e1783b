// VER: the version of this DOS.
#include "platform/command/commands.h"
#include "platform/command/prompt_text.h"
#include "platform/console/console_out.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays the version.\n"
    "\n"
    "VER\n";

}  // namespace

void cmdVer(Interpreter&, std::string_view) {
  console::out("\r\n");
  console::outLine(kVersionText);
}

const InternalCommand kVerCommand{"VER", cmdVer, true, kUsage};

}  // namespace command
