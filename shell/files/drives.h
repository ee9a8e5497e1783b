// The drive choice: the drive prompt, changing drives with the readiness question, and the
// drive list whose letters turn lower case for drives that were not found.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/core/shell.h"

namespace files {

class FileManager;

constexpr std::string_view kDriveNotFound = "Drive not found!";

// "Enter (or click on) drive:" with the drive list; a click on a letter is that letter.
// Returns the key (Esc for cancel, letters upper case).
uint16_t drivePrompt(core::Shell& shell);

// Makes the drive (upper-case letter) the shown one: a fresh tree at its root, or the
// saved home tree when it is the home drive. Quiet: nothing drawn. False when the drive
// does not exist or the user cancelled the not-ready question; nothing changed then.
bool changeDrive(core::Shell& shell, FileManager& files, char letter, bool quiet);

// The "\" and "/" keys.
void drivesCommand(core::Shell& shell, FileManager& files);

// Plugs the start-up directory shortcut into the shell's hooks, and the bookmark and
// drive prompt into the copy destination's choice.
void installDriveHooks(core::Shell& shell, FileManager& files);

}  // namespace files
