// The box in which a due reminder job shows its text.
#pragma once

#include <string_view>

#include "shell/core/shell.h"

namespace sched {

// A repeating job's box also closes with Esc ("Turn OFF"): true then. A one-time
// reminder closes with Enter only.
bool showReminder(core::Shell& shell, std::string_view text, bool repeats);

}  // namespace sched
