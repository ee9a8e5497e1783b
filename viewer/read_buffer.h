// A block for file reads, aligned to a memory page: the host copies into such a buffer
// several times faster than into one that starts mid-page.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace viewer {

class ReadBuffer {
 public:
  static constexpr std::align_val_t kAlignment{4096};

  ReadBuffer() = default;
  // Allocates size bytes; ok() is false when there is no memory for them.
  explicit ReadBuffer(size_t size)
      : data_(static_cast<char*>(::operator new[](size, kAlignment, std::nothrow))),
        size_(data_ ? size : 0) {}
  ~ReadBuffer() { ::operator delete[](data_, kAlignment); }
  ReadBuffer(ReadBuffer&& o) noexcept : data_(o.data_), size_(o.size_) {
    o.data_ = nullptr;
    o.size_ = 0;
  }
  ReadBuffer& operator=(ReadBuffer&& o) noexcept {
    std::swap(data_, o.data_);
    std::swap(size_, o.size_);
    return *this;
  }
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;

  bool ok() const { return data_ != nullptr; }
  char* data() { return data_; }
  const char* data() const { return data_; }
  size_t size() const { return size_; }
  char& operator[](size_t i) { return data_[i]; }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace viewer
