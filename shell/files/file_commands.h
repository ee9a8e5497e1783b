// Who runs each of the file manager's menu commands: one row per command.
#pragma once

#include <cstdint>
#include <span>

#include "shell/core/shell.h"

namespace files {

class FileManager;

// The command's key and shift state come along (Attribute: "A", "R", "H" or "S", with
// Shift to turn it off).
using FileCommandHandler = void (*)(core::Shell& shell, FileManager& files, uint16_t key, uint8_t shift);

struct FileCommandRow {
  core::FileCommand command;
  FileCommandHandler run;
};

std::span<const FileCommandRow> fileCommands();

// Runs the command's row; a command without one does nothing.
void runFileCommand(core::Shell& shell, FileManager& files, core::FileCommand command, uint16_t key, uint8_t shift);

}  // namespace files
