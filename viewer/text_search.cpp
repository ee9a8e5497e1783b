// The search: a fast filter on the first and last byte of the string, then a full check.
#include "viewer/text_search.h"

#include <algorithm>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "viewer/file_index.h"
#include "viewer/read_buffer.h"

namespace viewer {

namespace {

uint8_t fold(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 0x20) : c; }

// For a byte of the string: OR-ing a file byte with `mask` and comparing with `value`
// matches exactly the byte itself, or both cases when it is a letter.
struct ByteTest {
  uint8_t mask;
  uint8_t value;
  explicit ByteTest(uint8_t folded)
      : mask(folded >= 'A' && folded <= 'Z' ? 0x20 : 0),
        value(static_cast<uint8_t>(folded | mask)) {}
  bool operator()(uint8_t c) const { return static_cast<uint8_t>(c | mask) == value; }
};

// The bytes between the first and the last of the string, folded, match.
bool middleMatches(const uint8_t* at, const uint8_t* up, size_t m) {
  for (size_t j = 1; j + 1 < m; ++j)
    if (fold(at[j]) != up[j]) return false;
  return true;
}

constexpr size_t kNoHit = SIZE_MAX;

#if defined(__x86_64__)
// 32 candidate positions a step: most of the search's time goes here.
__attribute__((target("avx2"))) size_t filterAvx2(const uint8_t* h, size_t& i, size_t starts,
                                                  const uint8_t* up, size_t m, ByteTest first,
                                                  ByteTest last) {
  const __m256i fm = _mm256_set1_epi8(static_cast<char>(first.mask));
  const __m256i fv = _mm256_set1_epi8(static_cast<char>(first.value));
  const __m256i lm = _mm256_set1_epi8(static_cast<char>(last.mask));
  const __m256i lv = _mm256_set1_epi8(static_cast<char>(last.value));
  for (; i + 32 <= starts; i += 32) {
    __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + i));
    __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + i + m - 1));
    __m256i both = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, fm), fv),
                                    _mm256_cmpeq_epi8(_mm256_or_si256(b, lm), lv));
    auto bits = static_cast<uint32_t>(_mm256_movemask_epi8(both));
    // Most steps have no candidate: the hint keeps the loop's common path in one piece,
    // which made it run at one speed wherever the linker placed it.
    if (__builtin_expect(bits == 0, 1)) continue;
    while (bits != 0) {
      size_t at = i + static_cast<size_t>(__builtin_ctz(bits));
      if (middleMatches(h + at, up, m)) return at;
      bits &= bits - 1;
    }
  }
  return kNoHit;
}

// 16 candidate positions a step, on every x86-64.
size_t filterSse2(const uint8_t* h, size_t& i, size_t starts, const uint8_t* up, size_t m,
                  ByteTest first, ByteTest last) {
  const __m128i fm = _mm_set1_epi8(static_cast<char>(first.mask));
  const __m128i fv = _mm_set1_epi8(static_cast<char>(first.value));
  const __m128i lm = _mm_set1_epi8(static_cast<char>(last.mask));
  const __m128i lv = _mm_set1_epi8(static_cast<char>(last.value));
  for (; i + 16 <= starts; i += 16) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + m - 1));
    __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, fm), fv),
                                 _mm_cmpeq_epi8(_mm_or_si128(b, lm), lv));
    auto bits = static_cast<unsigned>(_mm_movemask_epi8(both));
    if (__builtin_expect(bits == 0, 1)) continue;
    while (bits != 0) {
      size_t at = i + static_cast<size_t>(__builtin_ctz(bits));
      if (middleMatches(h + at, up, m)) return at;
      bits &= bits - 1;
    }
  }
  return kNoHit;
}

const bool kHaveAvx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

std::optional<size_t> findFolded(std::string_view hay, std::string_view needle) {
  const size_t m = needle.size();
  if (m == 0 || hay.size() < m) return std::nullopt;
  std::string up(needle);
  for (char& c : up) c = static_cast<char>(fold(static_cast<uint8_t>(c)));
  const auto* h = reinterpret_cast<const uint8_t*>(hay.data());
  const auto* u = reinterpret_cast<const uint8_t*>(up.data());
  const ByteTest first(u[0]);
  const ByteTest last(u[m - 1]);
  const size_t starts = hay.size() - m + 1;  // candidate positions 0 .. starts-1
  size_t i = 0;
#if defined(__x86_64__)
  size_t hit = kHaveAvx2 ? filterAvx2(h, i, starts, u, m, first, last) : kNoHit;
  if (hit == kNoHit) hit = filterSse2(h, i, starts, u, m, first, last);
  if (hit != kNoHit) return hit;
#endif
  for (; i < starts; ++i)
    if (first(h[i]) && last(h[i + m - 1]) && middleMatches(h + i, u, m)) return i;
  return std::nullopt;
}

std::optional<uint64_t> TextSearch::find(std::string_view needle, uint64_t from, uint64_t end,
                                         FileIndex* index) {
  const auto m = static_cast<uint32_t>(needle.size());
  if (m == 0 || from >= end || end - from < m) return std::nullopt;
  const uint32_t block = std::max(blockSize_, m);
  ReadBuffer buf(block);
  if (!buf.ok()) return std::nullopt;
  // No byte of a hit lies in a hole, so a hit starts at or after the hole's end. A hole
  // is looked for at the start and after a block that ended in a zero.
  const bool holesHoldNoHit = needle.find('\0') == std::string_view::npos;
  bool maybeHole = true;
  uint64_t pos = from;
  for (;;) {
    if (holesHoldNoHit && maybeHole) {
      pos = std::max(pos, std::min(src_.dataFrom(pos), end));
      if (end - pos < m) return std::nullopt;
    }
    const auto want = static_cast<uint32_t>(std::min<uint64_t>(block, end - pos));
    uint32_t done = 0;
    if (!src_.readAt(pos, buf.data(), want, done) || done == 0) return std::nullopt;
    if (index) index->feed(pos, buf.data(), done);
    if (auto hit = findFolded(std::string_view(buf.data(), done), needle)) return pos + *hit;
    if (done < want || pos + done >= end || done < m) return std::nullopt;
    maybeHole = buf.data()[done - 1] == '\0';
    pos += done - (m - 1);  // the next block repeats the tail a hit could start in
  }
}

}  // namespace viewer
