// A directory's entries by 8.3 alias, kept without an allocation per entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// An alias in 12 bytes, zero padded, held as two words so that comparing two is two
// compares: every alias fits ("LON~K3F9.TXT" is the longest shape), and none holds a
// zero byte, so two keys are equal when their aliases are. Their order is not the
// aliases' order; it only brings equal ones together.
struct PackedAlias {
  uint64_t head = 0;  // bytes 0 to 7, as they lie in memory
  uint32_t tail = 0;  // bytes 8 to 11

  PackedAlias() = default;
  explicit PackedAlias(std::string_view alias);
  bool empty() const { return head == 0; }
  std::string str() const;
  auto operator<=>(const PackedAlias&) const = default;
};

// Entry numbers by alias: open addressing with linear probing in a table at most half
// full, removals shifting later slots back so that no probe meets a gap it should pass.
struct AliasIndex {
  static constexpr uint32_t kFree = UINT32_MAX;
  struct Slot {
    PackedAlias alias;
    uint32_t entry = kFree;
  };
  std::vector<Slot> slots;  // a power of two of them, or none
  size_t count = 0;

  void clear();
  // Room for `n` aliases without growing.
  void reserve(size_t n);
  // Leaves an alias already there as it is.
  void insert(const PackedAlias& alias, uint32_t entry);
  void erase(std::string_view alias);
  std::optional<uint32_t> find(std::string_view alias) const;
  size_t size() const { return count; }
};

}  // namespace dos
