// The viewer program from its command line to its exit code.
#pragma once

#include <string>
#include <vector>

#include "viewer/viewer.h"

namespace viewer {

// args are the words after the program name: the file to view and the shell's home
// directory. Runs on the installed screen and keyboard; the exit code is always 0.
int zephview(const std::vector<std::string>& args, ViewOptions options = {});

// The file name as the viewer uses it: letters upper-cased.
std::string upperCased(std::string_view name);

}  // namespace viewer
