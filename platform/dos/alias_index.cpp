// The alias index: a flat table, since a folder of thousands of names is indexed at each
// read and a node per name cost as much as working out the names.
#include "platform/dos/alias_index.h"

#include <algorithm>
#include <cstring>

namespace dos {
namespace {

// Finds an alias by hashing its two packed words, masking the hash to a home slot and walking on,
// round the table's end, to the key or a free slot. Insertion grows the table first, so a free
// slot is there to end each walk; lookup and removal rely on that.
constexpr size_t kLongest = 12;

size_t hashOf(const PackedAlias& a) {
  uint64_t h = (a.head ^ (uint64_t{a.tail} << 21)) * 0x9E3779B97F4A7C15u;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9u;
  return static_cast<size_t>(h ^ (h >> 32));
}

}  // namespace

PackedAlias::PackedAlias(std::string_view alias) {
  char bytes[kLongest] = {};
  if (!alias.empty()) std::memcpy(bytes, alias.data(), std::min(alias.size(), kLongest));
  std::memcpy(&head, bytes, 8);
  std::memcpy(&tail, bytes + 8, 4);
}

std::string PackedAlias::str() const {
  char bytes[kLongest];
  std::memcpy(bytes, &head, 8);
  std::memcpy(bytes + 8, &tail, 4);
  // A full 12-byte alias has no terminator, hence the bounded length.
  return std::string(bytes, strnlen(bytes, kLongest));
}

void AliasIndex::clear() {
  for (Slot& s : slots) s.entry = kFree;
  count = 0;
}

void AliasIndex::reserve(size_t n) {
  if (2 * n <= slots.size()) return;
  size_t size = 16;
  while (size < 2 * n) size *= 2;
  if (size <= slots.size()) return;
  std::vector<Slot> old = std::move(slots);
  slots.assign(size, Slot{});
  const size_t mask = size - 1;
  // The new mask changes the home slots, so each entry is placed afresh.
  for (const Slot& s : old) {
    if (s.entry == kFree) continue;
    size_t at = hashOf(s.alias) & mask;
    while (slots[at].entry != kFree) at = (at + 1) & mask;
    slots[at] = s;
  }
}

// The first entry for an alias wins. An entry equal to kFree would make its slot read as free.
void AliasIndex::insert(const PackedAlias& key, uint32_t entry) {
  reserve(count + 1);
  const size_t mask = slots.size() - 1;
  size_t at = hashOf(key) & mask;
  for (; slots[at].entry != kFree; at = (at + 1) & mask)
    if (slots[at].alias == key) return;
  slots[at] = Slot{key, entry};
  ++count;
}

void AliasIndex::erase(std::string_view alias) {
  // A longer name would be cut to 12 bytes when packed and could match another alias.
  if (slots.empty() || alias.size() > kLongest) return;
  const PackedAlias key(alias);
  const size_t mask = slots.size() - 1;
  size_t at = hashOf(key) & mask;
  while (slots[at].entry != kFree && slots[at].alias != key) at = (at + 1) & mask;
  if (slots[at].entry == kFree) return;
  // Each later slot of the run moves into the gap unless its probe starts after the gap.
  size_t gap = at;
  for (size_t next = (gap + 1) & mask; slots[next].entry != kFree; next = (next + 1) & mask) {
    const size_t home = hashOf(slots[next].alias) & mask;
    // With 16 slots, gap 15 and next 1, an entry with home 14 moves (3 >= 2), but one with home 0
    // stays (1 < 2), since its probe never passes the gap.
    if (((next - home) & mask) >= ((next - gap) & mask)) {
      slots[gap] = slots[next];
      gap = next;
    }
  }
  slots[gap] = Slot{};
  --count;
}

std::optional<uint32_t> AliasIndex::find(std::string_view alias) const {
  if (slots.empty() || alias.size() > kLongest) return std::nullopt;
  const PackedAlias key(alias);
  const size_t mask = slots.size() - 1;
  for (size_t at = hashOf(key) & mask; slots[at].entry != kFree; at = (at + 1) & mask)
    if (slots[at].alias == key) return slots[at].entry;
  return std::nullopt;
}

}  // namespace dos
