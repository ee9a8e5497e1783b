// Fuzz target: any bytes as KZ_STACK.DAT, read, changed and written back.
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/sched/command_stack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sched::CommandStack stack = sched::parseStack(std::span<const uint8_t>(data, size));
  if (stack.count > sched::kStackSlots) __builtin_trap();
  for (size_t k = 1; k <= stack.count; ++k)
    if (stack.text(k).size() > sched::kCommandLength) __builtin_trap();
  // What is written reads back as the same stack and is written the same again.
  const auto image = sched::stackImage(stack);
  const auto again = sched::stackImage(sched::parseStack(image));
  if (image != again) __builtin_trap();
  if (stack.count > 1) stack.promote(stack.count);
  stack.push(std::string_view(reinterpret_cast<const char*>(data), size));
  if (stack.count == 0 || stack.count > sched::kStackSlots) __builtin_trap();
  return 0;
}
