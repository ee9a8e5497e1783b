// KZ_STACK.DAT: reading, changing and writing the command stack image.
#include "shell/sched/command_stack.h"

#include <algorithm>
#include <cstring>

#include "shell/core/fatal_error.h"
#include "shell/core/record_file.h"

namespace sched {

// Converts between the bytes of KZ_STACK.DAT and a CommandStack, and edits the stack in between.
// readStackFile and writeStackFile work on the handle from openStackFile; the first goes through
// parseStack, which accepts an image of any length, the second through stackImage. Slot numbers
// start at 1 while the array starts at 0, and no method checks k, so callers keep it within range.
std::string CommandStack::text(size_t k) const {
  const auto& slot = slots[k - 1];
  size_t n = 0;
  while (n < kCommandLength && slot[n] != 0 && slot[n] != '\r' && slot[n] != '\n') ++n;
  return std::string(reinterpret_cast<const char*>(slot.data()), n);
}

void CommandStack::setText(size_t k, std::string_view text) {
  auto& slot = slots[k - 1];
  size_t n = std::min(text.size(), kCommandLength);
  std::memcpy(slot.data(), text.data(), n);
  slot[n] = 0;
}

void CommandStack::push(std::string_view command) {
  // Slot 1 keeps its old bytes after the new text, as the others keep theirs.
  auto top = slots[0];
  // The ranges overlap, so the copy runs from the end; a forward copy would spread slot 1 over all
  // the others.
  std::copy_backward(slots.begin(), slots.end() - 1, slots.end());
  slots[0] = top;
  setText(1, command);
  count = static_cast<uint8_t>(std::min<size_t>(count + 1u, kStackSlots));
}

// Needs k of at least 2, since slot 1 has no slot above it. All 80 bytes change places, and the
// count stays.
void CommandStack::promote(size_t k) { std::swap(slots[k - 1], slots[k - 2]); }

CommandStack parseStack(std::span<const uint8_t> image) {
  CommandStack stack;
  if (image.empty()) return stack;
  const std::span<const uint8_t> body = image.subspan(1, std::min(image.size() - 1, kStackSlots * kStackSlotSize));
  for (size_t i = 0; i < body.size(); ++i) stack.slots[i / kStackSlotSize][i % kStackSlotSize] = body[i];
  // Rounded up, so a slot reached only in part still counts: 81 body bytes give (81 + 79) / 80 = 2
  // slots, and a stored count of 5 then becomes 2.
  const size_t reached = (body.size() + kStackSlotSize - 1) / kStackSlotSize;
  stack.count = static_cast<uint8_t>(std::min<size_t>({image[0], kStackSlots, reached}));
  return stack;
}

std::array<uint8_t, kStackFileSize> stackImage(const CommandStack& stack) {
  std::array<uint8_t, kStackFileSize> image{};
  image[0] = stack.count;
  for (size_t i = 1; i < kStackFileSize; ++i) image[i] = stack.slots[(i - 1) / kStackSlotSize][(i - 1) % kStackSlotSize];
  return image;
}

dos::Handle openStackFile(core::Shell& shell) {
  return core::openSystemFile(shell, kStackFileName, dos::Access::ReadWrite);
}

CommandStack readStackFile(core::Shell& shell, dos::Handle h) {
  std::array<uint8_t, kStackFileSize> image{};
  uint32_t done = 0;
  dos::Error e = dos::read(h, image.data(), kStackFileSize, done);
  if (e != dos::Error::None) core::fatalFileError(shell, kStackFileName, e);
  // Only the bytes really read are passed on, so a short file lowers the count instead of adding
  // empty commands.
  return parseStack(std::span<const uint8_t>(image.data(), done));
}

void writeStackFile(core::Shell& shell, dos::Handle& h, const CommandStack& stack) {
  const auto image = stackImage(stack);
  // Replaced whole, so that a crash leaves the old stack or the new one; the handle then
  // reads the new file.
  core::closeFile(h);
  h = -1;
  const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
  if (core::tryReplaceSystemFile(shell, kStackFileName, {bytes}) != dos::Error::None) core::fatalReadWriteError(shell);
  h = openStackFile(shell);
}

}  // namespace sched
