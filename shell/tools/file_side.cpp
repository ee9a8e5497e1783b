// The file side of a shell without a file window.
#include "shell/tools/file_side.h"

#include "platform/text/trim.h"

namespace tools {

std::string SettingsFileSide::currentFileName() { return text::trimRight(shell_.settings.currentFileName()); }

void SettingsFileSide::setCurrentFileName(std::string name) { shell_.settings.setCurrentFileName(name); }

std::string SettingsFileSide::currentDirectory() { return text::trimRight(shell_.settings.currentPath()); }

}  // namespace tools
