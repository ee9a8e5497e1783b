// Tests for the command stack image: reading damaged or short images, push, promote, writing.
#include "shell/sched/command_stack.h"

#include <gtest/gtest.h>

#include <vector>

namespace sched {
namespace {

// An image with the count byte and slots holding the texts, NUL-ended, filled behind the
// NUL with 'x' so that kept bytes show, cut to `size` (by default slot 10 loses its 80th byte).
std::vector<uint8_t> image(uint8_t count, const std::vector<std::string>& texts, size_t size = kStackFileSize) {
  // One byte longer than the file, so that a text of 79 in slot 10 has room for its NUL: the slot
  // starts at 721 and the NUL goes to byte 800.
  std::vector<uint8_t> bytes(kStackFileSize + 1, 'x');
  bytes[0] = count;
  for (size_t k = 0; k < texts.size(); ++k) {
    // k counts from 0 here, so texts[1] starts at byte 81, which is slot 2. A text may have at
    // most 79 characters, or its NUL would land in the next slot.
    size_t at = 1 + k * kStackSlotSize;
    std::copy(texts[k].begin(), texts[k].end(), bytes.begin() + long(at));
    bytes[at + texts[k].size()] = 0;
  }
  // The default size cuts byte 800 off again, as on file; a smaller size leaves a slot short, and
  // a larger one is filled up with 'x'.
  bytes.resize(size, 'x');
  return bytes;
}

std::vector<std::string> texts(const CommandStack& s) {
  std::vector<std::string> out;
  // Slots are numbered from 1, so the loop includes the count itself.
  for (size_t k = 1; k <= s.count; ++k) out.push_back(s.text(k));
  return out;
}

TEST(CommandStack, ReadsWhatAnImageHolds) {
  const std::string long79(79, 'L');
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<std::string> expected;
  };
  // The text in slot 10 takes bytes 721 to 799, up to the very end of the image.
  std::vector<uint8_t> ten = image(10, {"A", "B", "C", "D", "E", "F", "G", "H", "I", long79});
  std::vector<uint8_t> tooMany = ten;
  tooMany[0] = 200;
  // Slot 1 is bytes 1 to 80. The fill covers them all, the NUL of the empty text included, so the
  // 79-character limit has to end the text.
  std::vector<uint8_t> unended = image(1, {""});
  std::fill(unended.begin() + 1, unended.begin() + 81, 'Q');  // no NUL within the slot
  std::vector<uint8_t> lineEnd = image(1, {"DIR\r\nDEL *.*"});
  // The claimed five is cut at 83 bytes: slot 1 is whole, slot 2 has bytes 81 and 82, which gives
  // "TW", and slots 3 to 5 are not reached, so the count drops to 2.
  const Case cases[] = {
      {"empty file", {}, {}},
      {"as installed", {0}, {}},
      {"count with no slots", {3}, {}},
      {"two slots of a claimed five", image(5, {"ONE", "TWO"}, 1 + 80 + 2), {"ONE", "TW"}},
      {"count above ten", tooMany, {"A", "B", "C", "D", "E", "F", "G", "H", "I", long79}},
      {"slot 10 of 79 without its NUL", ten, {"A", "B", "C", "D", "E", "F", "G", "H", "I", long79}},
      {"slot without a NUL ends at 79", unended, {std::string(79, 'Q')}},
      {"a line end ends the text", lineEnd, {"DIR"}},
      {"slots past the count are ignored", image(1, {"ONE", "TWO"}), {"ONE"}},
  };
  for (const Case& c : cases) {
    CommandStack s = parseStack(c.bytes);
    EXPECT_EQ(texts(s), c.expected) << c.what;
  }
}

TEST(CommandStack, ImageRoundTripsByteForByte) {
  std::vector<uint8_t> bytes = image(3, {"DIR /W", "COPY A B", std::string(79, 'Z')});
  // Byte 500 is in slot 7 (481 to 560), past the count of 3, so it comes back only if parsing
  // keeps the unused slots too.
  bytes[500] = 0x9B;  // a byte of no meaning in an unused slot
  const auto written = stackImage(parseStack(bytes));
  EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), bytes);
}

TEST(CommandStack, PushDropsTheEleventhAndPromoteSwaps) {
  CommandStack s = parseStack(image(10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  s.push("NEW");
  EXPECT_EQ(texts(s), (std::vector<std::string>{"NEW", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  // Slot 3 holds "2" and slot 2 holds "1"; the two change places and the others stay.
  s.promote(3);
  EXPECT_EQ(texts(s), (std::vector<std::string>{"NEW", "2", "1", "3", "4", "5", "6", "7", "8", "9"}));

  CommandStack empty;
  empty.push(std::string(100, 'P'));
  EXPECT_EQ(texts(empty), (std::vector<std::string>{std::string(79, 'P')}));
  const auto written = stackImage(empty);
  EXPECT_EQ(written[0], 1);
  // Slot 1 is bytes 1 to 80: the 79 letters end at byte 79 and the NUL is at 80.
  EXPECT_EQ(written[80], 0) << "a text of 79 keeps its NUL in slots 1 to 9";
}

TEST(CommandStack, SetTextKeepsTheBytesAfterTheNul) {
  CommandStack s = parseStack(image(1, {"LONGER COMMAND"}));
  s.setText(1, "CD");
  const auto written = stackImage(s);
  EXPECT_EQ(s.text(1), "CD");
  // "CD" and its NUL replace "LON" in bytes 1 to 3; "GER COMMAND" and the old NUL stay in 4 to 15.
  // The length 15 is given because the literal would otherwise end at its first NUL.
  EXPECT_EQ(std::string(written.begin() + 1, written.begin() + 16), std::string("CD\0GER COMMAND\0", 15));
}

}  // namespace
}  // namespace sched
