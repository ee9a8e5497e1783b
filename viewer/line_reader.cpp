// Sequential line reading with CR LF, LF and CR line ends.
#include "viewer/line_reader.h"

#include <algorithm>

#include "viewer/line_end.h"

namespace viewer {

LineReader::LineReader(ByteSource& src, uint32_t end, uint32_t bufferSize)
    : src_(src), end_(end), buf_(std::max<uint32_t>(bufferSize, 2)) {}

bool LineReader::load(uint32_t offset) {
  if (offset >= end_ || !buf_.ok()) return false;
  if (offset >= bufStart_ && offset < bufStart_ + bufLen_) return true;
  uint32_t want = std::min<uint32_t>(static_cast<uint32_t>(buf_.size()), end_ - offset);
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

bool LineReader::next(Line& out, uint64_t skip, uint32_t keep) {
  out.text.clear();
  if (!load(pos_)) return false;
  out.start = pos_;
  uint64_t column = 0;  // bytes of this line passed so far
  for (;;) {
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
    pos_ += static_cast<uint32_t>(len);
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
