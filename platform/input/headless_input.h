// A scripted event source with a fake clock: what tests type and click, and when.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/input/event_source.h"

namespace input {

// Each scripted event arrives at its own moment on the fake clock. While the program
// waits, the clock runs on to the next arrival (or by the wait's timeout), so ticks
// pass as they would for a real user; nothing arrives while the program only polls.
class HeadlessInput : public EventSource {
 public:
  // The event arrives gapMs after the previous scripted event (or after now).
  void push(const InputEvent& e, int gapMs = 0);
  // The next event arrives at least ms later than it otherwise would.
  void pushWait(int ms);
  // Moves the clock on; events due by then arrive at the next poll.
  void advanceMs(uint64_t ms) { now_ += ms; }
  size_t pending() const { return script_.size(); }
  // True once the program waited on after the script ran out (and was answered Esc).
  bool ranDry() const { return dryEscs_ > 0; }

  std::optional<InputEvent> poll(int timeoutMs) override;
  uint64_t nowMs() override { return now_; }
  bool hasMouse() const override { return hasMouse_; }
  void setHasMouse(bool on) { hasMouse_ = on; }
  void setMouseVisible(bool on) override { mouseVisible_ = on; }
  bool mouseVisible() const { return mouseVisible_; }
  bool drawsPointer() const override { return drawsPointer_; }
  void setDrawsPointer(bool on) { drawsPointer_ = on; }
  // The headless keyboard takes any rate and remembers it (0, 0 until set).
  bool setKeyRepeat(int delayMs, int charsPerSecond) override {
    repeatDelayMs = delayMs;
    repeatRate = charsPerSecond;
    return true;
  }
  int repeatDelayMs = 0;
  int repeatRate = 0;

 private:
  struct Scripted {
    uint64_t at;
    InputEvent event;
  };
  std::optional<InputEvent> starve(int timeoutMs);

  std::deque<Scripted> script_;
  uint64_t now_ = 0;
  uint64_t lastAt_ = 0;
  uint64_t dryMs_ = 0;
  int dryEscs_ = 0;
  bool hasMouse_ = true;
  bool mouseVisible_ = false;
  bool drawsPointer_ = false;
};

}  // namespace input
