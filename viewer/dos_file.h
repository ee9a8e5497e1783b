// The viewed file as a DOS file handle, read in large pieces.
#pragma once

#include <string_view>

#include "platform/dos/dos.h"
#include "viewer/byte_source.h"

namespace viewer {

class DosFile : public ByteSource {
 public:
  DosFile() = default;
  ~DosFile() override;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  // Opens for reading and learns the size.
  dos::Error open(std::string_view path);
  void close();
  bool isOpen() const { return open_; }

  uint64_t size() const override { return size_; }
  bool readAt(uint64_t offset, char* buf, uint32_t count, uint32_t& done) override;
  uint64_t dataFrom(uint64_t offset) override;

 private:
  bool seekTo(uint64_t offset);

  dos::Handle handle_ = -1;
  bool open_ = false;
  uint64_t size_ = 0;
  uint64_t pos_ = 0;
};

}  // namespace viewer
