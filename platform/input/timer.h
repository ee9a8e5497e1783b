// The 18.2 Hz tick and the one wait primitive: a key, a mouse event or the next tick.
#pragma once

#include <cstdint>
#include <functional>

namespace input {

uint32_t tickCount();

enum class WaitResult { Key, Mouse, Tick };

// Presents the screen, then waits for a key, a mouse event or the next tick; the tick
// hook runs once per tick that passed, in this thread.
WaitResult waitEvent();

// Called from waitEvent for every tick that passed (the shell's timer hook).
void setTickHook(std::function<void()> hook);
// Called when a key arrives, before it is queued (the shell's keyboard hook).
void setKeyHook(std::function<void()> hook);

}  // namespace input
