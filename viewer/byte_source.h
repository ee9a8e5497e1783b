// Random-access reading of the viewed file: the DOS file in the program, memory in tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace viewer {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Size in bytes when the file was opened.
  virtual uint64_t size() const = 0;
  // Reads up to count bytes at offset; false on a read error. done < count only at the end.
  virtual bool readAt(uint64_t offset, char* buf, uint32_t count, uint32_t& done) = 0;
  // The first offset at or after `offset` that may hold a byte other than 0 (the size when
  // none does). What lies before it is a hole of a sparse file: zeros, with no line end and
  // no hit of a string without zeros, which the index, the lines and the search pass over
  // unread. A source that cannot tell answers `offset`.
  virtual uint64_t dataFrom(uint64_t offset) { return offset; }
};

// The bytes of a string, for tests and tools that hold the text already.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t size() const override { return bytes_.size(); }
  bool readAt(uint64_t offset, char* buf, uint32_t count, uint32_t& done) override;
  // How many reads were asked for, so tests can see what a step costs.
  int reads() const { return reads_; }

 private:
  std::string bytes_;
  int reads_ = 0;
};

}  // namespace viewer
