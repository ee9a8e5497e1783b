// Fuzz target: any bytes, cut anywhere and timed out anywhere, decode without fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  input::KeyDecoder d;
  uint64_t now = 0;
  size_t i = 0;
  while (i < size) {
    // The first byte of each piece says how long it is and whether the Esc timeout passes.
    size_t len = 1 + data[i] % 16;
    bool pause = data[i] & 0x80;
    ++i;
    size_t n = len < size - i ? len : size - i;
    d.feed(std::string_view(reinterpret_cast<const char*>(data + i), n), now);
    i += n;
    now += pause ? input::KeyDecoder::kEscTimeoutMs : 1;
    d.expire(now);
    while (auto e = d.next()) {
      if (e->kind == input::InputEvent::Kind::Mouse && (e->mouse.col < 0 || e->mouse.row < 0)) std::abort();
    }
  }
  d.expire(now + 1000);
  while (d.next()) {
  }
  if (d.msUntilExpiry(now + 1000) != -1 && !d.inPaste()) std::abort();
  return 0;
}
