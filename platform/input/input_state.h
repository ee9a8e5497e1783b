// Inside platform/input: how events from the source reach the keyboard buffer and the mouse.
#pragma once

#include <optional>

#include "platform/input/event_source.h"

namespace input::detail {

// Hands an event to the keyboard buffer (through the key hooks) or to the mouse driver.
void dispatch(const InputEvent& e);
void mouseEvent(const MouseEvent& e);
// Polls the source once without waiting and dispatches what came; the kind, if anything.
std::optional<InputEvent::Kind> pumpOnce();
// Reads the type-ahead file into the buffer; true when keys are waiting.
bool keysWaiting();
// The modifiers a terminal reported with a click become the current shift state, as
// they are the only news of the modifier keys it gives besides a key.
void setCurrentShift(uint8_t shift);

// Shows the screen through the screen side, with the driver's pointer on the cell under
// the mouse while the pointer is shown.
void presentScreen();

// Back to the power-on state, for a fresh console.
void resetKeyboard();
void resetMouse();
void resetTimer();

}  // namespace input::detail
