// The page offsets in blocks of 32-bit steps.
#include "viewer/page_table.h"

#include <algorithm>

namespace viewer {

void PageTable::push_back(uint64_t offset) {
  // A new block when the last is full or the step would not fit in 32 bits.
  if (blocks_.empty() || blocks_.back().steps.size() == kBlockPages || offset - blocks_.back().base > UINT32_MAX) {
    blocks_.push_back({offset, size_, {}});
    blocks_.back().steps.reserve(kBlockPages);
  }
  Block& b = blocks_.back();
  b.steps.push_back(static_cast<uint32_t>(offset - b.base));
  ++size_;
}

const PageTable::Block& PageTable::blockOf(uint32_t page) const {
  auto it = std::upper_bound(blocks_.begin(), blocks_.end(), page,
                             [](uint32_t p, const Block& b) { return p < b.first; });
  return *(it - 1);
}

uint64_t PageTable::operator[](uint32_t page) const {
  const Block& b = blockOf(page);
  return b.base + b.steps[page - b.first];
}

uint32_t PageTable::lastNotAfter(uint64_t offset) const {
  auto it = std::upper_bound(blocks_.begin(), blocks_.end(), offset,
                             [](uint64_t o, const Block& b) { return o < b.base; });
  const Block& b = *(it - 1);
  if (offset - b.base >= UINT32_MAX) return b.first + static_cast<uint32_t>(b.steps.size()) - 1;
  auto step = std::upper_bound(b.steps.begin(), b.steps.end(), static_cast<uint32_t>(offset - b.base));
  return b.first + static_cast<uint32_t>(step - b.steps.begin()) - 1;
}

}  // namespace viewer
