// The shell's start-up sequence, its main loop and the way out.
#pragma once

#include <optional>
#include <string_view>

#include "shell/app/app.h"

namespace app {

// Entry to exit: start-up, main loop, exit sequence; the one fatal path ends here too.
// Returns the errorlevel: 0 (quit, fatal), 101 or 102 (restart).
int runShell(App& app, std::optional<std::string_view> argument);

void startUp(App& app, std::optional<std::string_view> argument);
void mainLoop(App& app);
// Steps 2-5 always; step 1 (the modified page written) only on a normal way out.
void exitSequence(App& app, bool normal);

}  // namespace app
