// UTF-8 encoding and decoding, and the CP437 / UTF-8 conversions built on them.
#include "platform/text/utf8.h"

#include <cstdint>

#include "platform/text/cp437.h"

namespace text {

// Converts between code points, UTF-8 and CP437. toUtf8 sends each high byte through the CP437
// table into appendUtf8, while toCp437 checks the whole text with decodeUtf8 before it converts
// any of it. 0xE9 is encoded as C3 A9.
void appendUtf8(std::string& s, char32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t decodeUtf8(std::string_view text, size_t i, char32_t& cp) {
  auto b = static_cast<uint8_t>(text[i]);
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  size_t len = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
  // The loop below reads text[i + k] without a bound of its own.
  if (len == 0 || i + len > text.size()) return 0;
  // Keeps the payload bits of the lead byte: for E2 95 94 the mask is 0x0F, and 2, 0x15 and 0x14
  // join to 0x2554.
  char32_t v = b & (0x3F >> (len - 1));
  for (size_t k = 1; k < len; ++k) {
    auto c = static_cast<uint8_t>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    v = (v << 6) | (c & 0x3F);
  }
  // The smallest value that needs each length, indexed by length: E0 80 AF decodes to 0x2F, below
  // 0x800, and is refused.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v < 0xE000)) return 0;
  cp = v;
  return len;
}

std::string toUtf8(std::string_view cp437) {
  std::string s;
  s.reserve(cp437.size());
  for (char c : cp437) {
    auto b = static_cast<uint8_t>(c);
    if (b < 0x80)
      s += c;
    else
      appendUtf8(s, cp437ToUnicode(b));
  }
  return s;
}

std::string toCp437(std::string_view text) {
  bool multiByte = false;
  // One sequence that fails to decode makes the whole text count as CP437, so nothing is converted
  // halfway.
  for (size_t i = 0; i < text.size();) {
    if (static_cast<uint8_t>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    size_t len = decodeUtf8(text, i, cp);
    if (len == 0) return std::string(text);  // not UTF-8: already CP437
    multiByte = true;
    i += len;
  }
  if (!multiByte) return std::string(text);
  std::string s;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = static_cast<uint8_t>(text[i]);
    // The first pass decoded these same sequences, so len is not 0 here and the loop moves on.
    size_t len = cp < 0x80 ? 1 : decodeUtf8(text, i, cp);
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else {
      auto b = unicodeToCp437(cp);
      s += b ? static_cast<char>(*b) : '?';
    }
    i += len;
  }
  return s;
}

}  // namespace text
