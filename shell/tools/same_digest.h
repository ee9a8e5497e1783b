// Compares two password digests in a time that does not tell where they first differ.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tools {

inline bool sameDigest(const void* a, const void* b, size_t size) {
  const auto* x = static_cast<const volatile uint8_t*>(a);
  const auto* y = static_cast<const volatile uint8_t*>(b);
  uint8_t diff = 0;
  for (size_t i = 0; i < size; ++i) diff |= static_cast<uint8_t>(x[i] ^ y[i]);
  return diff == 0;
}

}  // namespace tools
