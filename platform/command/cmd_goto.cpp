// GOTO: continues the batch file after a label; a missing label ends the batch file.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/interpreter.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Directs the command interpreter to a labelled line in a batch program.\n"
    "\n"
    "GOTO label\n"
    "\n"
    "  label   Specifies a text string used in the batch program as a label.\n"
    "\n"
    "You type a label on a line by itself, beginning with a colon.\n";

}  // namespace

void cmdGoto(Interpreter& in, std::string_view args) {
  BatchFile* b = in.currentBatch();
  if (!b) return;
  std::string_view label = trim(args);
  while (!label.empty() && (label.front() == '=' || label.front() == ',' || label.front() == ';'))
    label = trimLeft(label.substr(1));
  if (label.empty() || !b->gotoLabel(label)) {
    outLine("Label not found");
    in.endCurrentBatch();
  }
}

const InternalCommand kGotoCommand{"GOTO", cmdGoto, true, kUsage};

}  // namespace command
