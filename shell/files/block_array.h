// Fixed-size records in a DOS memory block, from offset 2 of the block as the lists keep them.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

#include "platform/dos/dos.h"

namespace files {

// Called when DOS refuses a list block; the shell makes it its fatal memory stop. When it
// returns, the change that needed the memory is not made.
void setOutOfMemoryHandler(std::function<void()> handler);
void reportOutOfMemory();

// The first two bytes of the block hold no record (the tree's count word lives there in the
// settings file). Room is asked for in paragraphs; records past the room need reserve().
template <class T>
class BlockArray {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) == 1);

 public:
  BlockArray() = default;
  BlockArray(const BlockArray& other) { *this = other; }
  BlockArray& operator=(const BlockArray& other) {
    if (this == &other) return *this;
    clear();
    if (other.size_ && reserve(other.block_.paragraphs)) {
      std::memcpy(data(), other.data(), other.size_ * sizeof(T));
      size_ = other.size_;
    }
    return *this;
  }
  BlockArray(BlockArray&& other) noexcept : block_(other.block_), size_(other.size_) {
    other.block_ = dos::Block{};
    other.size_ = 0;
  }
  BlockArray& operator=(BlockArray&& other) noexcept {
    if (this != &other) {
      release();
      block_ = other.block_;
      size_ = other.size_;
      other.block_ = dos::Block{};
      other.size_ = 0;
    }
    return *this;
  }
  ~BlockArray() { release(); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Records the block holds without growing.
  size_t room() const { return block_.data ? (block_.paragraphs * 16u - 2) / sizeof(T) : 0; }
  uint32_t paragraphs() const { return block_.paragraphs; }
  // Bytes in use: the two leading bytes and the records.
  uint32_t bytesInUse() const { return static_cast<uint32_t>(2 + size_ * sizeof(T)); }

  T* data() { return block_.data ? reinterpret_cast<T*>(block_.data + 2) : nullptr; }
  const T* data() const { return block_.data ? reinterpret_cast<const T*>(block_.data + 2) : nullptr; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T& back() { return data()[size_ - 1]; }

  // Allocates or resizes the block to exactly this many paragraphs (never below the
  // records in use); false when DOS refuses, after the out-of-memory report.
  bool reserve(uint32_t paragraphs) {
    const uint32_t needed = (bytesInUse() + 15) / 16;
    if (paragraphs < needed) paragraphs = needed;
    const dos::Error e = block_.data ? dos::resize(block_, paragraphs) : dos::allocate(paragraphs, block_);
    if (e != dos::Error::None) {
      reportOutOfMemory();
      return false;
    }
    return true;
  }
  // Appends; a full block grows by `growth` paragraphs first.
  bool push_back(const T& value, uint32_t growth) {
    if (size_ >= room() && !reserve(block_.paragraphs + growth)) return false;
    data()[size_++] = value;
    return true;
  }
  // Removes records [from, to) by moving the rest up.
  void erase(size_t from, size_t to) {
    if (from >= to || to > size_) return;
    std::memmove(data() + from, data() + to, (size_ - to) * sizeof(T));
    size_ -= to - from;
  }
  void truncate(size_t n) {
    if (n < size_) size_ = n;
  }
  void clear() { size_ = 0; }
  void release() {
    if (block_.data) dos::release(block_);
    block_ = dos::Block{};
    size_ = 0;
  }

 private:
  dos::Block block_;
  size_t size_ = 0;
};

}  // namespace files
