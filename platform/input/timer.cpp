// The 18.2 Hz tick from the source's clock, the wait for key/mouse/tick, the BIOS wait.
#include "platform/input/timer.h"

#include <algorithm>

#include "platform/input/event_source.h"
#include "platform/input/input_state.h"

namespace input {
namespace {

std::function<void()> g_tickHook;
uint32_t g_hookTick = 0;  // the last tick the hook was run for
bool g_hookTickSet = false;

// First millisecond of a tick, so a wait ends exactly when the next tick begins.
uint64_t startOfTick(uint64_t tick) { return (tick * 10000 + 181) / 182; }

uint32_t currentTick(EventSource* s) { return ticksOfMs(s->nowMs()); }

// Runs the hook once for each tick since the last run; true if any passed.
bool runTickHooks(uint32_t now) {
  if (!g_hookTickSet) {
    g_hookTick = now;
    g_hookTickSet = true;
    return false;
  }
  bool passed = false;
  while (g_hookTick != now) {
    ++g_hookTick;  // before the call, so a hook that waits itself does not repeat ticks
    passed = true;
    if (g_tickHook) g_tickHook();
  }
  return passed;
}

// Waits at most until the next tick (and no later than `until`); dispatches one event.
std::optional<InputEvent::Kind> waitOnce(EventSource* s, uint64_t until) {
  uint64_t now = s->nowMs();
  uint64_t end = std::min<uint64_t>(startOfTick(ticksOfMs(now) + 1), until);
  int timeout = end > now ? static_cast<int>(end - now) : 0;
  std::optional<InputEvent> e = s->poll(timeout);
  if (!e) return std::nullopt;
  detail::dispatch(*e);
  return e->kind;
}

}  // namespace

namespace detail {

void resetTimer() {
  g_tickHook = nullptr;
  g_hookTickSet = false;
}

}  // namespace detail

uint32_t tickCount() {
  EventSource* s = eventSource();
  return s ? currentTick(s) : 0;
}

WaitResult waitEvent() {
  detail::presentScreen();
  if (detail::keysWaiting()) return WaitResult::Key;
  EventSource* s = eventSource();
  if (!s) return WaitResult::Tick;
  // Ticks that passed while the program was busy are owed first.
  if (runTickHooks(currentTick(s))) return WaitResult::Tick;
  std::optional<InputEvent::Kind> kind = waitOnce(s, UINT64_MAX);
  runTickHooks(currentTick(s));
  if (!kind) return WaitResult::Tick;
  return *kind == InputEvent::Kind::Key ? WaitResult::Key : WaitResult::Mouse;
}

void presentNow() {
  detail::presentScreen();
  if (EventSource* s = eventSource()) s->syncModes();
}

void waitMs(int ms) {
  EventSource* s = eventSource();
  if (!s || ms <= 0) return;
  detail::presentScreen();
  uint64_t until = s->nowMs() + static_cast<uint64_t>(ms);
  while (s->nowMs() < until) {
    waitOnce(s, until);
    runTickHooks(currentTick(s));
  }
}

void setTickHook(std::function<void()> hook) {
  g_tickHook = std::move(hook);
  // A new hook is owed nothing from before it was set.
  if (EventSource* s = eventSource()) {
    g_hookTick = currentTick(s);
    g_hookTickSet = true;
  }
}

}  // namespace input
