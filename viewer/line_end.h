// Where lines end: CR LF, a lone LF or a lone CR, so DOS, Unix and old Mac text all view.
#pragma once

#include <cstring>

namespace viewer {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kCtrlZ = 0x1A;

// The first CR or LF in [p, end), or end.
inline const char* findLineEnd(const char* p, const char* end) {
  if (p >= end) return end;
  size_t n = static_cast<size_t>(end - p);
  auto* lf = static_cast<const char*>(std::memchr(p, kLF, n));
  auto* cr = static_cast<const char*>(std::memchr(p, kCR, lf ? static_cast<size_t>(lf - p) : n));
  if (cr) return cr;
  return lf ? lf : end;
}

}  // namespace viewer
