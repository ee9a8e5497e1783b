// GOTO: continues the batch file after a label; a missing label ends the batch file.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/interpreter.h"

namespace command {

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

}  // namespace command
