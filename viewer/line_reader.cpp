// Sequential line reading with CR LF, LF and CR line ends.
#include "viewer/line_reader.h"

#include <algorithm>

#include "viewer/line_end.h"

namespace viewer {

LineReader::LineReader(ByteSource& src, uint64_t end, uint32_t bufferSize)
    : src_(src), end_(end), buf_(std::max<uint32_t>(bufferSize, 2)) {}

bool LineReader::load(uint64_t offset) {
  if (offset >= end_ || !buf_.ok()) return false;
  if (offset >= bufStart_ && offset < bufStart_ + bufLen_) return true;
  const auto want = static_cast<uint32_t>(std::min<uint64_t>(buf_.size(), end_ - offset));
  uint32_t done = 0;
  if (!src_.readAt(offset, buf_.data(), want, done) || done == 0) {
    bufLen_ = 0;
    end_ = offset;  // nothing past a failed read is shown
    return false;
  }
  bufStart_ = offset;
  bufLen_ = done;
  return true;
}

uint64_t LineReader::holeEnd(uint64_t offset) {
  if (offset >= bufStart_ && offset < bufStart_ + bufLen_) return offset;
  return std::min(src_.dataFrom(offset), end_);
}

bool LineReader::next(Line& out, uint64_t skip, uint32_t keep) {
  out.text.clear();
  if (!load(pos_)) return false;
  out.start = pos_;
  uint64_t column = 0;  // bytes of this line passed so far
  for (;;) {
    if (const uint64_t hole = holeEnd(pos_); hole > pos_) {  // zeros, and no line end
      const uint64_t len = hole - pos_;
      const uint64_t from = std::max(column, skip);
      const uint64_t to = std::min(column + len, skip + keep);
      if (from < to) out.text.append(static_cast<size_t>(to - from), '\0');
      column += len;
      pos_ = hole;
    }
    if (!load(pos_)) {  // the last line has no line end
      out.next = pos_;
      return true;
    }
    const char* base = buf_.data() + (pos_ - bufStart_);
    const char* stop = buf_.data() + bufLen_;
    const char* le = findLineEnd(base, stop);
    uint64_t len = static_cast<uint64_t>(le - base);
    // Copy the part of [column, column + len) that falls into [skip, skip + keep).
    uint64_t from = std::max(column, skip);
    uint64_t to = std::min(column + len, skip + keep);
    if (from < to) out.text.append(base + (from - column), static_cast<size_t>(to - from));
    column += len;
    pos_ += len;
    if (le == stop) continue;  // the line goes on past the buffer
    bool cr = *le == kCR;
    ++pos_;
    if (cr && load(pos_) && buf_[pos_ - bufStart_] == kLF) ++pos_;
    out.next = pos_;
    return true;
  }
}

bool LineReader::skipLines(uint32_t count) {
  Line line;
  for (uint32_t i = 0; i < count; ++i)
    if (!next(line)) return false;
  return true;
}

}  // namespace viewer
