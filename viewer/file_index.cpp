// Lazy page table: counts line starts block by block, remembering every Nth.
#include "viewer/file_index.h"

#include <algorithm>
#include <cstring>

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

void FileIndex::lineStartsAt(uint32_t offset) {
  if (offset >= end_) return;  // a line end at the very end starts no line
  if (linesInLastPage_ == static_cast<uint32_t>(n_)) {
    pages_.push_back(offset);
    linesInLastPage_ = 0;
  }
  ++linesInLastPage_;
  ++lines_;
}

// The hot loop of opening a large file: one memchr per line end, with the next CR and the
// next LF remembered so that a file without CRs is searched for them once per block.
void FileIndex::scan(const char* data, uint32_t len) {
  const uint32_t base = frontier_;
  const char* p = data;
  const char* e = data + len;
  if (len == 0) return;
  if (pendingCR_) {
    pendingCR_ = false;
    if (*p == kLF) ++p;
    lineStartsAt(base + static_cast<uint32_t>(p - data));
  }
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
  frontier_ = base + len;
}

bool FileIndex::indexNextBlock() {
  if (complete()) return false;
  if (buffer_.empty()) buffer_.resize(blockSize_);
  uint32_t want = std::min(blockSize_, end_ - frontier_);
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

void FileIndex::feed(uint32_t offset, const char* data, uint32_t len) {
  if (complete() || frontier_ < offset) return;
  uint64_t reach = std::min<uint64_t>(uint64_t{offset} + len, end_);
  if (frontier_ >= reach) return;
  scan(data + (frontier_ - offset), static_cast<uint32_t>(reach - frontier_));
}

bool FileIndex::hasPage(uint32_t p) {
  while (pages_.size() <= p && indexNextBlock()) {
  }
  return p < pages_.size();
}

uint32_t FileIndex::lastPage() {
  while (indexNextBlock()) {
  }
  return static_cast<uint32_t>(pages_.size() - 1);
}

uint32_t FileIndex::lineCount() {
  lastPage();
  return lines_;
}

uint32_t FileIndex::linesInPage(uint32_t p) {
  if (hasPage(p + 1)) return static_cast<uint32_t>(n_);
  if (!hasPage(p)) return 0;
  return lines_ - p * static_cast<uint32_t>(n_);
}

bool FileIndex::hasLine(uint64_t l) {
  uint64_t page = l / static_cast<uint64_t>(n_);
  if (page >= UINT32_MAX) return false;
  return l % static_cast<uint64_t>(n_) < linesInPage(static_cast<uint32_t>(page));
}

uint32_t FileIndex::pageOfOffset(uint32_t offset) {
  while (frontier_ <= offset && indexNextBlock()) {
  }
  auto it = std::upper_bound(pages_.begin(), pages_.end(), offset);
  return static_cast<uint32_t>(it - pages_.begin() - 1);
}

}  // namespace viewer
