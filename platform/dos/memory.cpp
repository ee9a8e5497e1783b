// Memory blocks in 16-byte paragraphs on the heap, with DOS_MEMORY_KB as an optional limit.
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/memory.h"

namespace dos {
namespace {

// Hands out zeroed heap blocks counted in 16-byte paragraphs and keeps a table of them by id.
// allocate enters a block and adds to the used count; resize and release first match the caller's
// id and data pointer against the table, then bring table, count and the caller's Block into step.
// The optional limit is read from the environment on first use and again after a reset.
struct Allocation {
  uint8_t* data = nullptr;
  uint32_t paragraphs = 0;
};

struct MemoryState {
  bool ready = false;
  std::optional<uint64_t> limit;  // paragraphs
  uint64_t used = 0;
  int nextId = 1;
  std::map<int, Allocation> blocks;
};

MemoryState& state() {
  static MemoryState s;
  if (!s.ready) {
    s.ready = true;
    const char* env = std::getenv("DOS_MEMORY_KB");
    if (env && *env) {
      char* end = nullptr;
      unsigned long long kb = std::strtoull(env, &end, 10);
      // One KB is 64 paragraphs, so 64 KB gives 4096. Trailing text, as in "64k", leaves memory
      // unlimited.
      if (end && *end == '\0') s.limit = static_cast<uint64_t>(kb) * 64;
    }
  }
  return s;
}

uint64_t freeParagraphs(const MemoryState& s) {
  if (!s.limit) return UINT64_MAX;
  return s.used >= *s.limit ? 0 : *s.limit - s.used;
}

}  // namespace

Error allocate(uint32_t paragraphs, Block& b) {
  MemoryState& s = state();
  if (paragraphs == 0 || paragraphs > freeParagraphs(s)) return Error::InsufficientMemory;
  auto* data = static_cast<uint8_t*>(std::calloc(paragraphs, 16));
  if (!data) return Error::InsufficientMemory;
  int id = s.nextId++;
  s.blocks[id] = Allocation{data, paragraphs};
  s.used += paragraphs;
  b = Block{data, paragraphs, id};
  return Error::None;
}

Error resize(Block& b, uint32_t paragraphs) {
  MemoryState& s = state();
  auto it = s.blocks.find(b.id);
  // A copy of a Block from before a resize that moved the data still has a known id, but its old
  // pointer is refused here.
  if (it == s.blocks.end() || it->second.data != b.data) return Error::InvalidMemoryBlock;
  if (paragraphs == 0) return Error::InsufficientMemory;
  Allocation& a = it->second;
  if (paragraphs > a.paragraphs && paragraphs - a.paragraphs > freeParagraphs(s)) return Error::InsufficientMemory;
  // When realloc fails the old data stays valid, and table, count and Block are still untouched.
  auto* data = static_cast<uint8_t*>(std::realloc(a.data, static_cast<size_t>(paragraphs) * 16));
  if (!data) return Error::InsufficientMemory;
  // realloc leaves the added tail undefined; clearing it matches the zeroed memory allocate gives.
  if (paragraphs > a.paragraphs)
    std::memset(data + static_cast<size_t>(a.paragraphs) * 16, 0, static_cast<size_t>(paragraphs - a.paragraphs) * 16);
  s.used = s.used - a.paragraphs + paragraphs;
  a = Allocation{data, paragraphs};
  b.data = data;
  b.paragraphs = paragraphs;
  return Error::None;
}

Error release(Block& b) {
  MemoryState& s = state();
  auto it = s.blocks.find(b.id);
  if (it == s.blocks.end() || it->second.data != b.data) return Error::InvalidMemoryBlock;
  std::free(it->second.data);
  s.used -= it->second.paragraphs;
  s.blocks.erase(it);
  b = Block{};
  return Error::None;
}

uint32_t largestFreeParagraphs() {
  uint64_t f = freeParagraphs(state());
  return f > 0xFFFF ? 0xFFFFu : static_cast<uint32_t>(f);
}

void resetMemory() {
  MemoryState& s = state();
  for (auto& [id, a] : s.blocks) std::free(a.data);
  s = MemoryState{};
}

}  // namespace dos
