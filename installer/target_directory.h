// Making the installation directory: check the entered text, create it and go there.
#pragma once

#include <string_view>

namespace installer {

// True when the text starts with a drive letter and a colon and the rest uses only
// the characters valid in DOS names (backslashes between the names).
bool validTargetText(std::string_view dir);

// Selects the text's drive, creates the directory (an existing one is fine) and makes
// it current. False when the text is not valid, the drive is not there or not ready,
// or the directory cannot be reached; nothing is created then.
bool enterTargetDirectory(std::string_view dir);

}  // namespace installer
