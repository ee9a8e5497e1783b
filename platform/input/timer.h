// The 18.2 Hz tick and the one wait primitive: a key, a mouse event or the next tick.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/input/keys.h"

namespace input {

uint32_t tickCount();

enum class WaitResult { Key, Mouse, Tick };

// Presents the screen, then waits for a key, a mouse event or the next tick; the tick
// hook runs once per tick that passed, in this thread.
WaitResult waitEvent();
// Presents the screen (and sets the terminal's modes) as waitEvent does first, for work
// that may wait until it is out.
void presentNow();

// Called from waitEvent for every tick that passed (the shell's timer hook).
void setTickHook(std::function<void()> hook);
// Called when a key arrives, before it is queued (the shell's keyboard hook).
void setKeyHook(std::function<void()> hook);
// Asked for every key that arrives, after the key hook; false drops the key (as the
// key that wakes a blanked screen does nothing else). Empty: every key is kept.
void setKeyFilter(std::function<bool(const KeyEvent&)> filter);

// Waits ms milliseconds on the source's clock (the BIOS wait); keys and mouse events
// that come meanwhile are queued and counted, and the tick hook runs.
void waitMs(int ms);

// Milliseconds in the tick count's time base (18.2 ticks a second).
constexpr uint32_t ticksOfMs(uint64_t ms) { return static_cast<uint32_t>(ms * 182 / 10000); }

}  // namespace input
