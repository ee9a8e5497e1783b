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
  virtual uint32_t size() const = 0;
  // Reads up to count bytes at offset; false on a read error. done < count only at the end.
  virtual bool readAt(uint32_t offset, char* buf, uint32_t count, uint32_t& done) = 0;
};

// The bytes of a string, for tests and tools that hold the text already.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  uint32_t size() const override { return static_cast<uint32_t>(bytes_.size()); }
  bool readAt(uint32_t offset, char* buf, uint32_t count, uint32_t& done) override;
  // How many reads were asked for, so tests can see what a step costs.
  int reads() const { return reads_; }

 private:
  std::string bytes_;
  int reads_ = 0;
};

}  // namespace viewer
