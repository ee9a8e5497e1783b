// KZ_STACK.DAT: the last ten typed commands as one fixed binary image.
//
// Byte 0 is the count (0-10); slot k (1-10) is the 80 bytes at 1 + 80 * (k - 1), slot 1
// the most recent. A slot's text ends at a NUL or after 79 bytes (a CR or LF, which the
// editor cannot type, also ends it, so a damaged slot never adds a line to the batch);
// what follows the NUL is kept as it was. The image is written as 800 bytes: slot 10 loses its 80th byte,
// which could only be the NUL after a text of 79.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "shell/core/shell.h"

namespace sched {

constexpr size_t kStackSlots = 10;
constexpr size_t kStackSlotSize = 80;
constexpr size_t kCommandLength = 79;
constexpr size_t kStackFileSize = 800;
constexpr std::string_view kStackFileName = "KZ_STACK.DAT";

struct CommandStack {
  uint8_t count = 0;
  std::array<std::array<uint8_t, kStackSlotSize>, kStackSlots> slots{};

  // Slot k (1 to count) as text.
  std::string text(size_t k) const;
  // Puts the text (cut to 79) and its NUL into slot k; the bytes after stay.
  void setText(size_t k, std::string_view text);
  // The command becomes slot 1; the old slot 10 falls off.
  void push(std::string_view command);
  // Slot k changes places with slot k - 1.
  void promote(size_t k);
};

// The stack an image of any length holds: a count above 10 means 10; slots the image
// does not reach are not held; a slot cut short ends where the image ends.
CommandStack parseStack(std::span<const uint8_t> image);
std::array<uint8_t, kStackFileSize> stackImage(const CommandStack& stack);

// KZ_STACK.DAT in the home directory, opened for reading and writing; missing or
// unopenable is the fatal system-file error.
dos::Handle openStackFile(core::Shell& shell);
CommandStack readStackFile(core::Shell& shell, dos::Handle h);
// The file replaced by the whole image in one step; `h` is reopened on the new file. A
// failure is fatal.
void writeStackFile(core::Shell& shell, dos::Handle& h, const CommandStack& stack);

}  // namespace sched
