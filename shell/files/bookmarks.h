// The six bookmarks of the settings block, the slot menu, and going to a stored path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/core/shell.h"

namespace files {

class FileManager;

// The bookmark menu text with each slot's path in the 20 columns after its number.
std::string bookmarkMenuText(std::string_view menuText, const settings::SettingsBlock& settings);
// Shows the slot menu; the slot (0-5) or nothing for Esc.
std::optional<size_t> chooseBookmarkSlot(core::Shell& shell);
// A slot holding fewer than two characters is not set.
bool bookmarkSet(const settings::SettingsBlock& settings, size_t slot);
// A path as a bookmark keeps it: a root as drive letter and colon only.
std::string bookmarkForm(std::string_view path);

// Walks the tree to the path, expanding directories on the way, and makes it current;
// a directory that is not there leaves the bar near it with a message. False only when
// the drive could not be changed.
bool goToPath(core::Shell& shell, FileManager& files, std::string_view path);

void bookmarkCommand(core::Shell& shell, FileManager& files);
void jumpCommand(core::Shell& shell, FileManager& files);
void swapCommand(core::Shell& shell, FileManager& files);
// The copy destination's bookmark: the chosen slot's path, or nothing (Esc, or an unset
// slot after its message).
std::optional<std::string> bookmarkDestination(core::Shell& shell);

// The start-up shortcut: the directory the shell started in becomes current, the file
// window read and drawn again.
void goToStartupDirectory(core::Shell& shell, FileManager& files);

}  // namespace files
