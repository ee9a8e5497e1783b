// The BIOS keyboard buffer: keys from the event source, stuffed keys, the Insert state.
#include "platform/input/keyboard.h"

#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <optional>
#include <vector>

#include "platform/input/event_source.h"
#include "platform/input/input_state.h"
#include "platform/input/timer.h"
#include "platform/input/typeahead_file.h"

namespace input {
namespace {

std::deque<KeyEvent> g_buffer;
uint8_t g_lastShift = 0;
bool g_insert = false;
std::optional<std::string> g_typeAheadPath;  // unset: the environment's
std::function<void()> g_keyHook;
std::function<bool(const KeyEvent&)> g_keyFilter;

std::string typeAheadPath() {
  if (g_typeAheadPath) return *g_typeAheadPath;
  const char* env = std::getenv("DOS_TYPEAHEAD");
  return env ? env : "";
}

// Takes the stuffed keys out of the file, leaving it empty for the next stuffer.
void readTypeAhead() {
  std::string path = typeAheadPath();
  if (path.empty()) return;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || st.st_size == 0) return;
  std::vector<KeyEvent> keys = takeAllTypeahead(path);
  g_buffer.insert(g_buffer.begin(), keys.begin(), keys.end());
}

void queueKey(const KeyEvent& k) {
  // The BIOS toggles the Insert state as the key goes in, not when it is read.
  if (k.code == key::Ins) g_insert = !g_insert;
  if (g_keyHook) g_keyHook();
  if (g_keyFilter && !g_keyFilter(k)) return;
  g_buffer.push_back(k);
}

}  // namespace

namespace detail {

void dispatch(const InputEvent& e) {
  if (e.kind == InputEvent::Kind::Key)
    queueKey(e.key);
  else
    mouseEvent(e.mouse);
}

bool keysWaiting() {
  readTypeAhead();
  return !g_buffer.empty();
}

void setCurrentShift(uint8_t shift) {
  g_lastShift = static_cast<uint8_t>(shift & ~kInsertState);
}

void resetKeyboard() {
  g_buffer.clear();
  g_lastShift = 0;
  g_insert = false;
  g_keyHook = nullptr;
  g_keyFilter = nullptr;
  g_typeAheadPath.reset();
}

}  // namespace detail

bool keyAvailable() {
  if (detail::keysWaiting()) return true;
  // Every key that has arrived goes into the buffer, up to a mouse event, so that a
  // click typed between two keys is seen between them.
  for (int i = 0; i < 4096; ++i) {
    std::optional<InputEvent::Kind> kind = detail::pumpOnce();
    if (!kind || *kind == InputEvent::Kind::Mouse) break;
  }
  return !g_buffer.empty();
}

KeyEvent readKey() {
  while (!keyAvailable()) {
    // Without a source no key can ever come; Esc lets the caller's loop end.
    if (!eventSource()) return {key::Esc, static_cast<uint8_t>(g_insert ? kInsertState : 0)};
    waitEvent();
  }
  KeyEvent k = g_buffer.front();
  g_buffer.pop_front();
  k.shift = static_cast<uint8_t>((k.shift & ~kInsertState) | (g_insert ? kInsertState : 0));
  g_lastShift = k.shift;
  return k;
}

void discardKeys() {
  readTypeAhead();
  // What has already arrived is discarded; a flood cannot keep us here.
  for (int i = 0; i < 4096 && detail::pumpOnce(); ++i) {
  }
  g_buffer.clear();
}

uint8_t shiftFlags() {
  return static_cast<uint8_t>((g_lastShift & ~kInsertState) | (g_insert ? kInsertState : 0));
}

bool insertState() { return g_insert; }

void setInsertState(bool on) { g_insert = on; }

void pushKey(KeyEvent k) { g_buffer.push_back(k); }

bool setTypematicRate(int delayMs, int charsPerSecond) {
  EventSource* s = eventSource();
  return s && delayMs > 0 && charsPerSecond > 0 && s->setKeyRepeat(delayMs, charsPerSecond);
}

void setTypeAheadFile(const std::string& path) { g_typeAheadPath = path; }

void useTypeAheadFromEnvironment() { g_typeAheadPath.reset(); }

void setKeyHook(std::function<void()> hook) { g_keyHook = std::move(hook); }

void setKeyFilter(std::function<bool(const KeyEvent&)> filter) { g_keyFilter = std::move(filter); }

}  // namespace input
