// Terminal bytes to BIOS keys and mouse events: legacy xterm and Linux console sequences,
// modifyOtherKeys, the kitty keyboard protocol, SGR mouse, bracketed paste and UTF-8.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/event_source.h"

namespace input {

class KeyDecoder {
 public:
  // An Esc with nothing after it for this long is the Esc key itself.
  static constexpr int kEscTimeoutMs = 25;

  // The byte the terminal's Backspace sends (terminfo kbs); the other of 0x08/0x7F is
  // Ctrl+Backspace.
  void setBackspaceByte(uint8_t b) { backspace_ = b; }

  void feed(std::string_view bytes, uint64_t nowMs);
  // Decides what waits for more bytes (a lone Esc) once the timeout has passed.
  void expire(uint64_t nowMs);
  // Milliseconds until expire() has something to decide, or -1 when nothing waits.
  int msUntilExpiry(uint64_t nowMs) const;

  std::optional<InputEvent> next();
  bool inPaste() const { return paste_; }

 private:
  struct Csi;
  size_t parseOne(std::string_view s, bool final);
  size_t parsePlain(std::string_view s, size_t i, uint8_t flags, bool final);
  size_t parseCsi(std::string_view s, size_t i, uint8_t flags, bool final);
  size_t parseX10Mouse(std::string_view s, size_t i, bool final);
  size_t parseSs3(std::string_view s, size_t i, uint8_t flags, bool final);
  size_t parsePaste(std::string_view s, bool final);
  void csiKey(const Csi& c, uint8_t flags);
  void csiMouse(const Csi& c);
  void unicodeKey(uint32_t code, uint32_t shifted, uint8_t flags, const std::string& text);
  void run(bool final);

  void emit(uint16_t code, uint8_t shift);
  void emitChar(uint32_t cp, uint8_t flags);
  void emitNamed(int named, uint8_t flags);

  std::string pending_;
  std::deque<InputEvent> out_;
  uint64_t lastByteMs_ = 0;
  uint8_t backspace_ = 0x7F;
  uint8_t mouseButtons_ = 0;
  bool paste_ = false;
  bool pasteAfterCr_ = false;
};

}  // namespace input
