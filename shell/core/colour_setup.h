// The colour setup screen of the System menu's "display" command.
#pragma once

#include "shell/core/shell.h"

namespace core {

enum class ColourSetupResult { Closed, Saved };

// Runs the screen. Saved: the working colours are now the current colours and the
// caller restarts the shell so that every screen uses them.
ColourSetupResult colourSetup(Shell& shell);

}  // namespace core
