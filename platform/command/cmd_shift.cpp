// SHIFT: moves the batch parameters down by one (%1 becomes %0); not undone.
#include "platform/command/commands.h"
#include "platform/command/interpreter.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Changes the position of replaceable parameters in a batch file.\n"
    "\n"
    "SHIFT\n";

}  // namespace

void cmdShift(Interpreter& in, std::string_view) {
  if (BatchFile* b = in.currentBatch(); b && b->shift < b->params.size()) ++b->shift;
}

const InternalCommand kShiftCommand{"SHIFT", cmdShift, true, kUsage};

}  // namespace command
