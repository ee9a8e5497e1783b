// The BIOS keyboard: buffer, shift flags, type-ahead from DOS_TYPEAHEAD read first.
#pragma once

#include <cstdint>
#include <string>

#include "platform/input/keys.h"

namespace input {

bool keyAvailable();
// Waits (through waitEvent, so hooks and ticks go on) for a key.
KeyEvent readKey();
void discardKeys();
// Flags of the last key read (or of the last click, when the terminal reported its
// modifiers), with the Insert state in bit 7.
uint8_t shiftFlags();
bool insertState();
void setInsertState(bool on);
// The keyboard's typematic delay and rate (as BIOS service 03h sets them). Only a Linux
// console lets a program change it, and the change outlasts the program; false elsewhere.
bool setTypematicRate(int delayMs, int charsPerSecond);

// Puts a key at the end of the buffer (as a keyboard stuffer would).
void pushKey(KeyEvent k);

// The type-ahead file read before any terminal input: by default $DOS_TYPEAHEAD;
// "" reads none (the headless console sets that so tests never eat a real session's keys).
void setTypeAheadFile(const std::string& path);
void useTypeAheadFromEnvironment();

}  // namespace input
