// Case-insensitive search of the viewed file: letters a-z match their capitals, every
// other byte only itself, line ends included. The file is read in large blocks that
// overlap by the string's length less one, so a hit across two blocks is found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "viewer/byte_source.h"

namespace viewer {

class FileIndex;

// The first hit of needle in hay (letters folded), or nullopt. An empty needle never hits.
std::optional<size_t> findFolded(std::string_view hay, std::string_view needle);

class TextSearch {
 public:
  static constexpr uint32_t kDefaultBlock = 256u * 1024;

  explicit TextSearch(ByteSource& src, uint32_t blockSize = kDefaultBlock)
      : src_(src), blockSize_(blockSize) {}

  // Offset of the first hit in [from, end), or nullopt (also when no memory is left for
  // the block or a read fails). Every block read is passed to `index`, if given, so the
  // page table of the searched part costs no second read. The holes of a sparse file are
  // passed over unread when the string has no zero byte.
  std::optional<uint64_t> find(std::string_view needle, uint64_t from, uint64_t end,
                               FileIndex* index = nullptr);

 private:
  ByteSource& src_;
  uint32_t blockSize_;
};

}  // namespace viewer
