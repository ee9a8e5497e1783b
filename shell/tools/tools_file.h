// KZ_TOOLS.DAT: find, read, list, delete, rename, append and replace tool records.
//
// The file is never rewritten in place except for a header's marker and name and the
// version line: a changed tool is marked deleted and appended anew, and compaction
// (every ten deletions, at the next append) drops the deleted records.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/shell.h"
#include "shell/tools/data_files.h"
#include "shell/tools/tool_record.h"

namespace tools {

constexpr std::string_view kToolsFileName = "KZ_TOOLS.DAT";
constexpr uint8_t kToolCompactionLimit = 10;

// The live tool of that name (letters in any case); the file is positioned after its header.
std::optional<ToolHeader> findTool(core::Shell& shell, DataFiles& files, std::string_view name);
// The command lines that follow the header just found, up to the next header or the end.
std::vector<ToolLine> readToolLines(core::Shell& shell, DataFiles& files, size_t maxLines = SIZE_MAX);
bool loadTool(core::Shell& shell, DataFiles& files, std::string_view name, ToolHeader& header,
              std::vector<ToolLine>& lines);

// Every live tool name, in file order.
std::vector<std::string> listTools(core::Shell& shell, DataFiles& files);

bool markToolDeleted(core::Shell& shell, DataFiles& files, std::string_view name);
bool renameTool(core::Shell& shell, DataFiles& files, std::string_view from, std::string_view to);
void appendTool(core::Shell& shell, DataFiles& files, const ToolHeader& header, const std::vector<ToolLine>& lines);
// Appends the record, then marks the earlier ones of that name deleted, each step
// committed to the disk.
void saveTool(core::Shell& shell, DataFiles& files, const ToolHeader& header, const std::vector<ToolLine>& lines);

// The refusal for a new tool or a new name, or nothing when the name will do.
std::optional<std::string_view> newToolNameProblem(std::string_view name);
// The refusal for deleting or renaming a tool of this name, or nothing.
std::optional<std::string_view> changeToolNameProblem(std::string_view name);

// A tool as the editor holds it: mode 'N' for a new tool, 'E' for one in the file.
struct EditedTool {
  ToolHeader header;
  std::vector<ToolLine> lines;
  char mode = 'N';
};
enum class EditLoad { Loaded, NotFound, Refused };
// Loads the tool into the editor's 20 slots; a tool with a P line opens only after its
// password was given.
EditLoad loadToolForEditing(core::Shell& shell, DataFiles& files, std::string_view name, EditedTool& tool);

enum class ImportResult { Ok, CannotOpen, TooManyLines };
// A batch file as DOS command lines (132 characters each; longer lines go on in the next).
ImportResult importBatchFile(std::string_view path, std::vector<ToolLine>& lines);
std::string importMessage(ImportResult result);

}  // namespace tools
