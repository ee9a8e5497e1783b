// The host PATH as the interpreter found it at its start: the DOS side may set PATH to
// DOS folders, and host programs must stay reachable all the same.
#pragma once

#include <optional>
#include <string>

namespace command {

void rememberHostPath();
// An executable file `name` (as given, then in lower case) in a folder of that PATH.
std::optional<std::string> findOnHostPath(const std::string& name);

}  // namespace command
