// The installed event source, and the one-event pump the keyboard and the wait share.
#include "platform/input/event_source.h"

#include "platform/input/input_state.h"

namespace input {
namespace {

EventSource* g_source = nullptr;

}  // namespace

void setEventSource(EventSource* s) { g_source = s; }

EventSource* eventSource() { return g_source; }

namespace detail {

std::optional<InputEvent::Kind> pumpOnce() {
  if (!g_source) return std::nullopt;
  std::optional<InputEvent> e = g_source->poll(0);
  if (!e) return std::nullopt;
  dispatch(*e);
  return e->kind;
}

}  // namespace detail
}  // namespace input
