// The page table of the viewed file, built lazily: pages of N lines, each with the offset
// of its first line. Opening reads only what the first screen needs; the table grows as
// the view moves on, and bytes the search has read are counted on the way.
#pragma once

#include <cstdint>

#include "viewer/byte_source.h"
#include "viewer/page_table.h"
#include "viewer/read_buffer.h"

namespace viewer {

class FileIndex {
 public:
  static constexpr uint32_t kDefaultBlock = 256u * 1024;

  FileIndex(ByteSource& src, int linesPerPage, uint32_t blockSize = kDefaultBlock);

  int linesPerPage() const { return n_; }
  // End of the text: the file's size less a ^Z that is its last byte.
  uint64_t end() const { return end_; }
  bool readFailed() const { return readFailed_; }

  // True when page p exists; indexes as far as needed to know.
  bool hasPage(uint32_t p);
  // Offset of the first line of page p, which must exist.
  uint64_t pageStart(uint32_t p) const { return pages_[p]; }
  // Pages known so far (all of them once complete()).
  uint32_t knownPages() const { return pages_.size(); }
  bool complete() const { return frontier_ >= end_; }

  // These index the whole file.
  uint32_t lastPage();
  uint64_t lineCount();
  // Number of lines in page p (indexes one page further to know).
  uint32_t linesInPage(uint32_t p);
  // True when line l (0-based, from the top of the file) exists.
  bool hasLine(uint64_t l);
  // The last page whose start is not after offset.
  uint32_t pageOfOffset(uint64_t offset);

  // Indexes one more block; false when there is nothing more to index.
  bool indexMore();
  // Counts bytes someone else read at `offset`, as far as they reach past what is counted.
  void feed(uint64_t offset, const char* data, uint32_t len);

 private:
  void scan(const char* data, uint32_t len);
  template <bool kCRs>
  uint32_t scanChunks(const char* data, uint32_t len, uint32_t from);
  void scanTail(const char* data, uint32_t len, uint32_t from);
  void lineStartsAt(uint64_t offset);
  // Passes over a hole of a sparse file at the frontier; false when there is none.
  bool skipHole();

  ByteSource& src_;
  int n_;
  uint64_t end_;
  uint32_t blockSize_;
  PageTable pages_;
  ReadBuffer buffer_;
  uint64_t frontier_ = 0;        // bytes before it are counted
  uint64_t lines_ = 0;           // lines that start before the frontier
  uint32_t linesInLastPage_ = 0;
  bool pendingCR_ = false;       // the byte before the frontier was a CR
  // The frontier may begin a hole: at the start, and after a block that ended in a zero.
  // (A hole just after other bytes costs one block read of zeros before it is seen.)
  bool maybeHole_ = true;
  bool readFailed_ = false;
};

}  // namespace viewer
