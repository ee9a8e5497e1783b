// The offsets of the viewed file's pages, rising: each block of pages keeps its first
// offset and 32-bit steps from it, so a page costs 4 bytes and the table never moves
// (nor is copied) as it grows over a file of hundreds of thousands of pages.
#pragma once

#include <cstdint>
#include <vector>

namespace viewer {

class PageTable {
 public:
  // An offset after all those before it.
  void push_back(uint64_t offset);
  uint32_t size() const { return size_; }
  uint64_t operator[](uint32_t page) const;
  // The last page whose offset is not after `offset`; the first page starts at or before it.
  uint32_t lastNotAfter(uint64_t offset) const;

 private:
  static constexpr uint32_t kBlockPages = 4096;
  struct Block {
    uint64_t base;                // offset of the block's first page
    uint32_t first;               // its page number
    std::vector<uint32_t> steps;  // each page's offset less base
  };
  const Block& blockOf(uint32_t page) const;

  std::vector<Block> blocks_;
  uint32_t size_ = 0;
};

}  // namespace viewer
