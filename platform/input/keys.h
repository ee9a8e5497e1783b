// BIOS key codes: an ordinary character is its code, an extended key 256 + its scan code.
#pragma once

#include <cstdint>

#include "platform/text/letter_case.h"

namespace input {

using KeyCode = uint16_t;

constexpr KeyCode extended(uint8_t scan) { return static_cast<KeyCode>(0x100 + scan); }
// The key of the upper-case letter for a lower-case one; every other key as it is.
constexpr KeyCode upperKey(KeyCode k) { return k < 0x80 ? static_cast<KeyCode>(text::upper(static_cast<char>(k))) : k; }

// BIOS shift flags (0040:0017).
constexpr uint8_t kRightShift = 0x01;
constexpr uint8_t kLeftShift = 0x02;
constexpr uint8_t kShiftBits = kRightShift | kLeftShift;
constexpr uint8_t kCtrl = 0x04;
constexpr uint8_t kAlt = 0x08;
constexpr uint8_t kScrollLock = 0x10;
constexpr uint8_t kNumLock = 0x20;
constexpr uint8_t kCapsLock = 0x40;
constexpr uint8_t kInsertState = 0x80;

namespace key {
constexpr KeyCode CtrlBreak = 0x100;
constexpr KeyCode Backspace = 0x08;
constexpr KeyCode Tab = 0x09;
constexpr KeyCode Enter = 0x0D;
constexpr KeyCode CtrlEnter = 0x0A;
constexpr KeyCode Esc = 0x1B;
constexpr KeyCode Space = 0x20;
constexpr KeyCode ShiftTab = extended(0x0F);
constexpr KeyCode F1 = extended(0x3B);
constexpr KeyCode F2 = extended(0x3C);
constexpr KeyCode F3 = extended(0x3D);
constexpr KeyCode F4 = extended(0x3E);
constexpr KeyCode F5 = extended(0x3F);
constexpr KeyCode F6 = extended(0x40);
constexpr KeyCode F7 = extended(0x41);
constexpr KeyCode F8 = extended(0x42);
constexpr KeyCode F9 = extended(0x43);
constexpr KeyCode F10 = extended(0x44);
constexpr KeyCode Home = extended(0x47);
constexpr KeyCode Up = extended(0x48);
constexpr KeyCode PgUp = extended(0x49);
constexpr KeyCode Left = extended(0x4B);
constexpr KeyCode Right = extended(0x4D);
constexpr KeyCode End = extended(0x4F);
constexpr KeyCode Down = extended(0x50);
constexpr KeyCode PgDn = extended(0x51);
constexpr KeyCode Ins = extended(0x52);
constexpr KeyCode Del = extended(0x53);
constexpr KeyCode ShiftF1 = extended(0x54);
constexpr KeyCode CtrlF1 = extended(0x5E);
constexpr KeyCode AltF1 = extended(0x68);
constexpr KeyCode CtrlLeft = extended(0x73);
constexpr KeyCode CtrlRight = extended(0x74);
constexpr KeyCode CtrlEnd = extended(0x75);
constexpr KeyCode CtrlPgDn = extended(0x76);
constexpr KeyCode CtrlHome = extended(0x77);
constexpr KeyCode CtrlPgUp = extended(0x84);
constexpr KeyCode F11 = extended(0x85);
constexpr KeyCode F12 = extended(0x86);
constexpr KeyCode CtrlF9 = extended(0x66);
}  // namespace key

// Scan code of a letter A-Z (either case), 0 for anything else; Alt+letter is extended(scan).
uint8_t letterScanCode(char letter);
// The letter whose scan code this is, or 0.
char letterOfScanCode(uint8_t scan);

// Scan code of a key code: the high part of an extended key, the US-layout key of an
// ordinary character (0 when no key makes it).
uint8_t scanCodeOf(KeyCode code);
// US layout: whether the character needs Shift, and the character of the same key
// without or with Shift (the character itself when there is none).
bool isShiftedChar(char c);
char unshiftedChar(char c);
char shiftedChar(char c);

struct KeyEvent {
  KeyCode code = 0;
  uint8_t shift = 0;  // BIOS shift flags at the moment of the key
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

}  // namespace input
