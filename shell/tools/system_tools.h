// The system tools: merging kzephtls.sys into an older tools file, and the system slots.
#pragma once

#include <string_view>

#include "shell/core/shell.h"
#include "shell/tools/data_files.h"

namespace tools {

constexpr std::string_view kSystemToolsFileName = "kzephtls.sys";

// Start-up: unless KZ_TOOLS.DAT's version line says "3.0 ", replaces every SYS_ tool with
// the copies in kzephtls.sys and writes the version line last.
void updateSystemTools(core::Shell& shell, DataFiles& files);

// The manual section %U that context help opens: "8." or "12." and the key's section
// text ("&..." taken alone).
std::string helpSection(std::string_view sectionText, bool toolEditor);

}  // namespace tools
