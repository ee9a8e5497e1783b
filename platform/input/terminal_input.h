// The terminal as an event source: reads the tty and decodes it, on the monotonic clock.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/input/event_source.h"
#include "platform/input/key_decoder.h"

namespace input {

// The terminal's output side as its input needs it: the window-size signal and a way
// to write the mouse-mode switches. The terminal console gives its display's.
class TerminalOutput {
 public:
  virtual ~TerminalOutput() = default;
  // Readable when the window size changed.
  virtual int resizeFd() = 0;
  // Picks up a pending window-size change; true if one came.
  virtual bool checkResize() = 0;
  // Bytes for the terminal, written at once.
  virtual void writeRaw(std::string_view bytes) = 0;
};

class TerminalInput : public EventSource {
 public:
  // Reads fd (not owned). The output, when given, tells of window-size changes (the
  // screen is shown again at once) and gets the mouse-mode switches; `mouse` says
  // whether mouse reports were asked for.
  TerminalInput(int fd, TerminalOutput* output, bool mouse);

  std::optional<InputEvent> poll(int timeoutMs) override;
  uint64_t nowMs() override;
  bool hasMouse() const override { return mouse_; }
  // A shown pointer follows every move (any-motion reports); hidden, only drags count.
  void setMouseVisible(bool on) override;
  bool drawsPointer() const override { return mouse_; }
  void syncModes() override { syncMouseTracking(); }
  // Works on a Linux virtual console only.
  bool setKeyRepeat(int delayMs, int charsPerSecond) override;

 private:
  void syncMouseTracking();
  // Waits up to ms (-1: no limit) for input; true when there is some to read.
  bool waitReadable(int ms);
  void readInput();

  int fd_;
  TerminalOutput* output_;
  bool mouse_;
  bool wantMotion_ = false;
  bool wroteMotion_ = false;
  bool closed_ = false;
  KeyDecoder decoder_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace input
