// One line from standard input: the interpreter's prompt and the questions of DATE and TIME.
#pragma once

#include <optional>
#include <string>

namespace command {

// The line without its end, as CP437; nullopt when standard input has ended. When standard
// input is no terminal and `show` is set, the line is shown, as if it had been typed.
std::optional<std::string> readConsoleLine(bool show = true);

}  // namespace command
