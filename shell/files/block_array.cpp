// The handler of a refused list block.
#include "shell/files/block_array.h"

#include <cstdlib>
#include <utility>

namespace files {

namespace {
std::function<void()>& handler() {
  static std::function<void()> h;
  return h;
}
}  // namespace

void setOutOfMemoryHandler(std::function<void()> h) { handler() = std::move(h); }

void reportOutOfMemory() {
  if (handler()) handler()();
}

}  // namespace files
