// The DOS environment: imported from the host once, names compared without case.
#pragma once

#include <string>
#include <vector>

namespace dos {

// "NAME=value" strings for a child's environment.
std::vector<std::string> environmentBlock();
void resetEnvironment();

}  // namespace dos
