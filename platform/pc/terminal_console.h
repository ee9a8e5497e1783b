// The terminal console: the program takes the terminal for its screen and its input.
#pragma once

namespace pc {

// Takes the terminal: display, input decoder, extended keys, mouse and bracketed paste.
// False when there is no terminal to take (nothing is installed then).
bool startTerminalConsole();
// Gives the terminal back as it was; call it on every way out. Safe to call twice.
void stopTerminalConsole();

// For a parent that lets its children take the terminal: notes the terminal's modes
// before a child starts, and afterwards, when the child ended on a signal (a kill -9
// leaves it no way to give the terminal back), puts them back with the key and mouse
// modes off and the cursor shown; the alternate screen is left too when no session held
// it, so the child would have entered it for itself.
void noteTerminalForChild();
void recoverTerminalFromChild(bool endedBySignal);

}  // namespace pc
