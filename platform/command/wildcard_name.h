// A new name made from a wildcard pattern and an old name, as REN and COPY do it:
// '?' keeps the old character at that place, '*' the rest of the old part.
#pragma once

#include <string>
#include <string_view>

namespace command {

std::string applyNamePattern(std::string_view pattern, std::string_view oldName);

}  // namespace command
