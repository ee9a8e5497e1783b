// The installer's whole dialogue: monitor, kind, directory, copy, data and batch files.
#pragma once

namespace installer {

// Runs one installation on the current screen and keyboard. The distribution is read
// from the folder the install program sits in. Always returns the exit code 0.
int runInstall();

}  // namespace installer
