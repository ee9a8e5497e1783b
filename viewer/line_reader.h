// Reads lines of the viewed file one after another from an offset, through one buffer.
// Only the part of a line that will be shown is copied, so a line may be longer than
// the buffer (a binary file may have no line end for megabytes).
#pragma once

#include <cstdint>
#include <string>

#include "viewer/byte_source.h"
#include "viewer/read_buffer.h"

namespace viewer {

struct Line {
  uint64_t start = 0;  // offset of its first byte
  uint64_t next = 0;   // offset just after its line end: where the next line starts
  std::string text;    // the bytes asked for, line end excluded
};

class LineReader {
 public:
  static constexpr uint32_t kDefaultBuffer = 64u * 1024;

  LineReader(ByteSource& src, uint64_t end, uint32_t bufferSize = kDefaultBuffer);

  void seek(uint64_t offset) { pos_ = offset; }
  uint64_t position() const { return pos_; }
  // Reads the next line, keeping at most `keep` of its bytes after the first `skip`;
  // false at the end of the text or on a read error.
  bool next(Line& out, uint64_t skip = 0, uint32_t keep = 0);
  // Skips count lines; false if the text ended first.
  bool skipLines(uint32_t count);

 private:
  // Makes the byte at offset available; false at the end or on an error.
  bool load(uint64_t offset);
  // The end of a hole of a sparse file at offset, past the buffer; offset when none is.
  uint64_t holeEnd(uint64_t offset);

  ByteSource& src_;
  uint64_t end_;
  ReadBuffer buf_;
  uint64_t bufStart_ = 0;
  uint32_t bufLen_ = 0;
  uint64_t pos_ = 0;
};

}  // namespace viewer
