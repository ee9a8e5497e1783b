// The scripted event source: events in arrival order on a fake clock.
#include "platform/input/headless_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace input {
namespace {

// Fake time a program may wait with nothing left to come before it is answered Esc,
// and how many such answers before the test is plainly stuck.
constexpr uint64_t kDryLimitMs = 10 * 60 * 1000;
constexpr int kDryEscLimit = 20;

}  // namespace

void HeadlessInput::push(const InputEvent& e, int gapMs) {
  uint64_t at = std::max(lastAt_, now_) + static_cast<uint64_t>(std::max(gapMs, 0));
  script_.push_back({at, e});
  lastAt_ = at;
}

void HeadlessInput::pushWait(int ms) {
  lastAt_ = std::max(lastAt_, now_) + static_cast<uint64_t>(std::max(ms, 0));
}

std::optional<InputEvent> HeadlessInput::poll(int timeoutMs) {
  if (script_.empty()) return starve(timeoutMs);
  dryMs_ = 0;
  const Scripted& next = script_.front();
  if (next.at > now_) {
    if (timeoutMs >= 0 && next.at - now_ > static_cast<uint64_t>(timeoutMs)) {
      now_ += static_cast<uint64_t>(timeoutMs);
      return std::nullopt;
    }
    now_ = next.at;
  }
  InputEvent e = next.event;
  script_.pop_front();
  return e;
}

// The program waits for more than the test gave: let time pass, then answer Esc so
// that most loops end, and stop a test that would otherwise hang for ever.
std::optional<InputEvent> HeadlessInput::starve(int timeoutMs) {
  if (timeoutMs == 0) return std::nullopt;
  uint64_t step = timeoutMs > 0 ? static_cast<uint64_t>(timeoutMs) : kDryLimitMs;
  now_ += step;
  dryMs_ += step;
  if (dryMs_ < kDryLimitMs) return std::nullopt;
  dryMs_ = 0;
  if (++dryEscs_ == 1)
    std::fprintf(stderr, "HeadlessInput: the program waits for input the test did not give; answering Esc\n");
  if (dryEscs_ > kDryEscLimit) {
    std::fprintf(stderr, "HeadlessInput: still waiting after %d answers of Esc; giving up\n", kDryEscLimit);
    std::abort();
  }
  InputEvent e;
  e.key = {0x1B, 0};
  return e;
}

}  // namespace input
