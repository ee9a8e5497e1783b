// SHIFT: moves the batch parameters down by one (%1 becomes %0); not undone.
#include "platform/command/commands.h"
#include "platform/command/interpreter.h"

namespace command {

void cmdShift(Interpreter& in, std::string_view) {
  if (BatchFile* b = in.currentBatch(); b && b->shift < b->params.size()) ++b->shift;
}

}  // namespace command
