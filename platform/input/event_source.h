// What feeds the keyboard and mouse: the terminal decoder or a scripted headless source.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/input/keys.h"

namespace input {

struct MouseEvent {
  int col = 0;  // 0-based cells
  int row = 0;
  uint8_t buttons = 0;  // INT 33h bits held after the event
  bool press = false;   // a button went down
  bool release = false; // a button went up
  uint8_t button = 0;   // which button pressed or released
  int wheel = 0;        // -1 up, +1 down
  uint8_t shift = 0;    // BIOS shift flags the terminal reported with the event
};

struct InputEvent {
  enum class Kind { Key, Mouse } kind = Kind::Key;
  KeyEvent key;
  MouseEvent mouse;
};

class EventSource {
 public:
  virtual ~EventSource() = default;
  // Next event, waiting at most timeoutMs (0: do not wait; negative: forever).
  virtual std::optional<InputEvent> poll(int timeoutMs) = 0;
  // Milliseconds on this source's clock (the headless source has a fake clock).
  virtual uint64_t nowMs() = 0;
  virtual bool hasMouse() const { return false; }
  virtual void setMouseVisible(bool) {}
  // Whether a shown pointer is drawn as a block on the screen, as a text-mode mouse
  // driver draws it (the terminal does; the headless source leaves frames clean).
  virtual bool drawsPointer() const { return false; }
  // Puts the terminal's input modes where a wait would (the mouse tracking), for a
  // program that works on before it waits.
  virtual void syncModes() {}
  // Sets the keyboard's repeat delay and rate; false where that cannot be done.
  virtual bool setKeyRepeat(int /*delayMs*/, int /*charsPerSecond*/) { return false; }
};

// Installs the source (not owned); with none, no keys come and time stands still.
void setEventSource(EventSource* s);
EventSource* eventSource();

}  // namespace input
