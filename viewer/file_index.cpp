// Lazy page table: counts line starts block by block, remembering every Nth.
#include "viewer/file_index.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "viewer/line_end.h"

namespace viewer {

namespace {

const char* nextOf(const char* p, const char* end, char c) {
  auto* hit = static_cast<const char*>(std::memchr(p, c, static_cast<size_t>(end - p)));
  return hit ? hit : end;
}

}  // namespace

FileIndex::FileIndex(ByteSource& src, int linesPerPage, uint32_t blockSize)
    : src_(src), n_(linesPerPage), end_(src.size()), blockSize_(std::max<uint32_t>(blockSize, 1)) {
  if (end_ > 0) {
    char last = 0;
    uint32_t done = 0;
    if (!src_.readAt(end_ - 1, &last, 1, done) || done != 1) {
      readFailed_ = true;
      end_ = 0;
    } else if (last == kCtrlZ) {
      --end_;
    }
  }
  pages_.push_back(0);
  if (end_ > 0) {
    lines_ = 1;
    linesInLastPage_ = 1;
  }
}

void FileIndex::lineStartsAt(uint64_t offset) {
  if (offset >= end_) return;  // a line end at the very end starts no line
  if (linesInLastPage_ == static_cast<uint32_t>(n_)) {
    pages_.push_back(offset);
    linesInLastPage_ = 0;
  }
  ++linesInLastPage_;
  ++lines_;
}

// Line ends 64 bytes at a time: a stretch with no CR and no page start in it is only
// counted; elsewhere each CR and LF is looked at. A block without any CR (Unix text)
// skips looking for them. The counters live in locals because the compiler must assume
// that stores through `data` could change members.
template <bool kCRs>
uint32_t FileIndex::scanChunks(const char* data, uint32_t len, uint32_t i) {
#if defined(__SSE2__)
  const uint64_t base = frontier_;
  const auto n = static_cast<uint32_t>(n_);
  const uint64_t textLeft = end_ - base;  // a LF before this starts a line
  uint32_t inPage = linesInLastPage_;
  uint64_t lines = lines_;
  const __m128i lfs = _mm_set1_epi8(kLF);
  const __m128i crs = _mm_set1_epi8(kCR);
  const __m128i zero = _mm_setzero_si128();
  auto lineAt = [&](uint32_t start) {
    if (start >= textLeft) return;
    if (inPage == n) {
      pages_.push_back(base + start);
      inPage = 0;
    }
    ++inPage;
    ++lines;
  };
  while (i + 64 <= len) {
    const auto* p = reinterpret_cast<const __m128i*>(data + i);
    const __m128i v0 = _mm_loadu_si128(p);
    const __m128i v1 = _mm_loadu_si128(p + 1);
    const __m128i v2 = _mm_loadu_si128(p + 2);
    const __m128i v3 = _mm_loadu_si128(p + 3);
    const __m128i l0 = _mm_cmpeq_epi8(v0, lfs), c0 = kCRs ? _mm_cmpeq_epi8(v0, crs) : zero;
    const __m128i l1 = _mm_cmpeq_epi8(v1, lfs), c1 = kCRs ? _mm_cmpeq_epi8(v1, crs) : zero;
    const __m128i l2 = _mm_cmpeq_epi8(v2, lfs), c2 = kCRs ? _mm_cmpeq_epi8(v2, crs) : zero;
    const __m128i l3 = _mm_cmpeq_epi8(v3, lfs), c3 = kCRs ? _mm_cmpeq_epi8(v3, crs) : zero;
    const __m128i anyCr = _mm_or_si128(_mm_or_si128(c0, c1), _mm_or_si128(c2, c3));
    if (!kCRs || _mm_movemask_epi8(anyCr) == 0) {
      const __m128i anyLf = _mm_or_si128(_mm_or_si128(l0, l1), _mm_or_si128(l2, l3));
      if (_mm_movemask_epi8(anyLf) == 0) {
        i += 64;
        continue;
      }
      // Each hit byte is -1: the sum of the four, negated, counts the LFs.
      if (i + 64 < textLeft) {
        const __m128i sum = _mm_add_epi8(_mm_add_epi8(l0, l1), _mm_add_epi8(l2, l3));
        const __m128i sad = _mm_sad_epu8(_mm_sub_epi8(zero, sum), zero);
        auto count = static_cast<uint32_t>(_mm_cvtsi128_si32(sad) +
                                           _mm_cvtsi128_si32(_mm_unpackhi_epi64(sad, sad)));
        if (inPage + count <= n) {  // no page starts among them
          inPage += count;
          lines += count;
          i += 64;
          continue;
        }
      }
    }
    auto mask = [](__m128i lf, __m128i cr) {
      return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_or_si128(lf, cr)))};
    };
    uint64_t ends = mask(l0, c0) | mask(l1, c1) << 16 | mask(l2, c2) << 32 | mask(l3, c3) << 48;
    uint32_t next = i + 64;
    while (ends != 0) {
      auto k = static_cast<uint32_t>(__builtin_ctzll(ends));
      ends &= ends - 1;
      uint32_t start = i + k + 1;
      if (data[i + k] == kCR) {
        if (start == len) {
          pendingCR_ = true;  // a LF may follow in the next block
          next = len;
          break;
        }
        if (data[start] == kLF) {
          ++start;
          if (k == 63)
            next = start;  // the LF was the first byte of the next stretch
          else
            ends &= ~(uint64_t{1} << (k + 1));
        }
      }
      lineAt(start);
    }
    i = next;
  }
  linesInLastPage_ = inPage;
  lines_ = lines;
#else
  (void)data;
  (void)len;
#endif
  return i;
}

// What is left after the stretches of 64 bytes (or everything, without SSE2): one
// memchr per line end, with the next CR and the next LF remembered.
void FileIndex::scanTail(const char* data, uint32_t len, uint32_t from) {
  const uint64_t base = frontier_;
  const char* p = data + from;
  const char* e = data + len;
  const char* lf = nextOf(p, e, kLF);
  const char* cr = nextOf(p, e, kCR);
  for (;;) {
    const char* next;
    if (lf < cr) {
      next = lf + 1;
      lf = nextOf(next, e, kLF);
    } else if (cr < e) {
      next = cr + 1;
      if (next == e) {
        pendingCR_ = true;  // a LF may follow in the next block
        break;
      }
      if (*next == kLF) {
        ++next;
        lf = nextOf(next, e, kLF);
      }
      cr = nextOf(next, e, kCR);
    } else {
      break;
    }
    lineStartsAt(base + static_cast<uint32_t>(next - data));
  }
}

void FileIndex::scan(const char* data, uint32_t len) {
  if (len == 0) return;
  maybeHole_ = data[len - 1] == '\0';
  uint32_t i = 0;
  if (pendingCR_) {
    pendingCR_ = false;
    if (data[0] == kLF) i = 1;
    lineStartsAt(frontier_ + i);
  }
  bool crs = std::memchr(data + i, kCR, len - i) != nullptr;
  i = crs ? scanChunks<true>(data, len, i) : scanChunks<false>(data, len, i);
  if (i < len) scanTail(data, len, i);
  frontier_ += len;
}

// Only after a zero byte, so no CR before the hole waits for its LF.
bool FileIndex::skipHole() {
  if (!maybeHole_) return false;
  maybeHole_ = false;
  const uint64_t data = std::min(src_.dataFrom(frontier_), end_);
  if (data <= frontier_) return false;
  frontier_ = data;
  return true;
}

bool FileIndex::indexMore() {
  if (complete()) return false;
  if (skipHole()) return true;
  if (!buffer_.ok()) buffer_ = ReadBuffer(blockSize_);
  if (!buffer_.ok()) {
    readFailed_ = true;  // no memory: the text ends where the table ends
    end_ = frontier_;
    return false;
  }
  const auto want = static_cast<uint32_t>(std::min<uint64_t>(blockSize_, end_ - frontier_));
  uint32_t done = 0;
  if (!src_.readAt(frontier_, buffer_.data(), want, done) || done == 0) {
    // What cannot be read is treated as the end of the text.
    readFailed_ = true;
    end_ = frontier_;
    return false;
  }
  scan(buffer_.data(), done);
  return true;
}

void FileIndex::feed(uint64_t offset, const char* data, uint32_t len) {
  if (complete() || frontier_ < offset) return;
  uint64_t reach = std::min<uint64_t>(offset + len, end_);
  if (frontier_ >= reach) return;
  scan(data + (frontier_ - offset), static_cast<uint32_t>(reach - frontier_));
}

bool FileIndex::hasPage(uint32_t p) {
  while (pages_.size() <= p && indexMore()) {
  }
  return p < pages_.size();
}

uint32_t FileIndex::lastPage() {
  while (indexMore()) {
  }
  return pages_.size() - 1;
}

uint64_t FileIndex::lineCount() {
  lastPage();
  return lines_;
}

uint32_t FileIndex::linesInPage(uint32_t p) {
  if (hasPage(p + 1)) return static_cast<uint32_t>(n_);
  if (!hasPage(p)) return 0;
  return static_cast<uint32_t>(lines_ - uint64_t{p} * static_cast<uint32_t>(n_));
}

bool FileIndex::hasLine(uint64_t l) {
  uint64_t page = l / static_cast<uint64_t>(n_);
  if (page >= UINT32_MAX) return false;
  return l % static_cast<uint64_t>(n_) < linesInPage(static_cast<uint32_t>(page));
}

uint32_t FileIndex::pageOfOffset(uint64_t offset) {
  while (frontier_ <= offset && indexMore()) {
  }
  return pages_.lastNotAfter(offset);
}

}  // namespace viewer
