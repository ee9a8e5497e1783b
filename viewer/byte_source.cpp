// The in-memory byte source.
#include "viewer/byte_source.h"

#include <algorithm>
#include <cstring>

namespace viewer {

// Counts the call, then copies what the string still holds from `offset`; at or past the end it
// succeeds with nothing read.
bool MemorySource::readAt(uint64_t offset, char* buf, uint32_t count, uint32_t& done) {
  ++reads_;
  done = 0;
  if (offset >= bytes_.size()) return true;
  done = static_cast<uint32_t>(std::min<size_t>(count, bytes_.size() - offset));
  std::memcpy(buf, bytes_.data() + offset, done);
  return true;
}

}  // namespace viewer
