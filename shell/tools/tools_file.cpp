// KZ_TOOLS.DAT: find, read, list, delete, rename, append and replace tool records.
#include "shell/tools/tools_file.h"

#include <algorithm>

#include "platform/text/trim.h"
#include "shell/core/fatal_error.h"
#include "shell/core/record_file.h"
#include "shell/tools/tool_password.h"

namespace tools {

using text::trimRight;

namespace {

constexpr std::string_view kNoName = "You must supply a tool name.";
constexpr std::string_view kNoNewSystemTools =
    "You may not create new System Tools (all tools begining with SYS_ are system tools).";
constexpr std::string_view kNoSystemToolChange =
    "You may not delete or rename System Tools (all tools begining with SYS_ are system tools).";

// Offset of the "T" of the header found last (findRecord leaves filePos after its line).
uint32_t foundAt(const core::Shell& shell) {
  return shell.files.filePos - static_cast<uint32_t>(shell.files.lineLength);
}

void overwriteMarker(core::Shell& shell, DataFiles& files, uint32_t at, char marker, std::string_view name) {
  std::string bytes(1, marker);
  bytes.push_back(static_cast<char>(kRecordMark));
  bytes += paddedToolName(name);
  core::seekTo(shell, files.tools, dos::Origin::Start, static_cast<int32_t>(at));
  core::writeText(shell, files.tools, bytes);
  core::commitSystemFile(shell, files.tools);
}

// Appends the record and commits it; the offset at which it starts, or after.
uint32_t appendRecord(core::Shell& shell, DataFiles& files, const ToolHeader& header,
                      const std::vector<ToolLine>& lines) {
  std::string record = encodeHeaderLine(header);
  for (size_t i = 0; i < lines.size() && i < kToolLineSlots; ++i) record += encodeCommandLine(lines[i]);
  core::seekTo(shell, files.tools, dos::Origin::End, 0);
  const uint32_t end = shell.files.filePos;
  core::appendOnOwnLine(shell, files.tools, std::move(record));
  core::commitSystemFile(shell, files.tools);
  return end;
}

void compressIfDue(core::Shell& shell, DataFiles& files) {
  if (shell.settings.deletedTools() >= kToolCompactionLimit) {
    core::compressFile(shell, 'T', &files.tools);
    shell.settings.setDeletedTools(0);
  }
}

}  // namespace

std::optional<ToolHeader> findTool(core::Shell& shell, DataFiles& files, std::string_view name) {
  core::seekStart(shell, files.tools);
  auto line = core::findRecord(shell, files.tools, toolKey(trimRight(name)));
  if (!line) return std::nullopt;
  // The buffer starts at the "T"; the header's leading byte is before it.
  ToolHeader h;
  h.name = trimRight(line->substr(2, kToolNameLength));
  h.flags = line->size() > 17 ? static_cast<uint8_t>((*line)[17]) : 0;
  return h;
}

std::vector<ToolLine> readToolLines(core::Shell& shell, DataFiles& files, size_t maxLines) {
  std::vector<ToolLine> lines;
  while (lines.size() < maxLines) {
    auto n = core::readLine(shell, files.tools);
    if (!n) break;
    std::string_view text = core::lastLine(shell);
    if (text.size() >= 2 && (text[1] == 'T' || text[1] == ' ')) break;  // the next header
    if (auto l = decodeCommandLine(text)) lines.push_back(std::move(*l));
  }
  return lines;
}

bool loadTool(core::Shell& shell, DataFiles& files, std::string_view name, ToolHeader& header,
              std::vector<ToolLine>& lines) {
  auto h = findTool(shell, files, name);
  if (!h) return false;
  header = *h;
  lines = readToolLines(shell, files);
  return true;
}

std::vector<std::string> listTools(core::Shell& shell, DataFiles& files) {
  std::vector<std::string> names;
  std::string marker = "T";
  marker.push_back(static_cast<char>(kRecordMark));
  core::seekStart(shell, files.tools);
  while (auto line = core::findRecord(shell, files.tools, marker)) {
    std::string_view name = line->substr(2, kToolNameLength);  // the line ends at a CR
    // A save cut short by a crash can leave a tool's old record beside its new one.
    if (std::find(names.begin(), names.end(), trimRight(name)) == names.end()) names.push_back(trimRight(name));
  }
  return names;
}

bool markToolDeleted(core::Shell& shell, DataFiles& files, std::string_view name) {
  if (!findTool(shell, files, name)) return false;
  uint32_t at = foundAt(shell);
  overwriteMarker(shell, files, at, ' ', core::lastLine(shell).substr(2, kToolNameLength));
  shell.settings.setDeletedTools(static_cast<uint8_t>(shell.settings.deletedTools() + 1));
  return true;
}

bool renameTool(core::Shell& shell, DataFiles& files, std::string_view from, std::string_view to) {
  if (!findTool(shell, files, from)) return false;
  overwriteMarker(shell, files, foundAt(shell), 'T', to);
  return true;
}

void appendTool(core::Shell& shell, DataFiles& files, const ToolHeader& header, const std::vector<ToolLine>& lines) {
  appendRecord(shell, files, header, lines);
  compressIfDue(shell, files);
}

// The new record goes in before the old one is marked deleted: a crash between leaves
// the old one, found first, and the next save marks every earlier one.
void saveTool(core::Shell& shell, DataFiles& files, const ToolHeader& header, const std::vector<ToolLine>& lines) {
  const uint32_t appended = appendRecord(shell, files, header, lines);
  while (findTool(shell, files, header.name) && foundAt(shell) < appended) markToolDeleted(shell, files, header.name);
  compressIfDue(shell, files);
}

// Nothing returned means the name is acceptable. Spaces alone count as no name. Whether another
// tool has the name is not looked up here.
std::optional<std::string_view> newToolNameProblem(std::string_view name) {
  std::string trimmed = trimRight(name);
  if (trimmed.empty()) return kNoName;
  if (isSystemToolName(trimmed)) return kNoNewSystemTools;
  return std::nullopt;
}

std::optional<std::string_view> changeToolNameProblem(std::string_view name) {
  if (isSystemToolName(name)) return kNoSystemToolChange;
  return std::nullopt;
}

EditLoad loadToolForEditing(core::Shell& shell, DataFiles& files, std::string_view name, EditedTool& tool) {
  auto header = findTool(shell, files, name);
  if (!header) return EditLoad::NotFound;
  std::vector<ToolLine> lines = readToolLines(shell, files, kToolLineSlots);
  for (const ToolLine& l : lines)
    if (l.type == 'P' && !checkToolPassword(shell, trimRight(l.text), kEditPasswordPrompt)) return EditLoad::Refused;
  tool.header = *header;
  tool.lines = std::move(lines);
  tool.mode = 'E';
  return EditLoad::Loaded;
}

ImportResult importBatchFile(std::string_view path, std::vector<ToolLine>& lines) {
  lines.clear();
  dos::Handle h = -1;
  if (dos::open(path, dos::Access::Read, h) != dos::Error::None) return ImportResult::CannotOpen;
  std::string data;
  char buf[4096];
  uint32_t n = 0;
  while (dos::read(h, buf, sizeof buf, n) == dos::Error::None && n > 0) data.append(buf, n);
  // The whole file is in memory by now. Closing here lets the early return below leave no handle
  // open.
  dos::close(h);
  // A single Ctrl-Z at the very end is the DOS end-of-file mark, not part of the last line.
  if (!data.empty() && data.back() == '\x1A') data.pop_back();

  ImportResult result = ImportResult::Ok;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t end = data.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = data.size();
    std::string_view line = std::string_view(data).substr(pos, end - pos);
    pos = end;
    // CR LF is taken as one line end, and a lone CR or LF also counts. "a", LF, LF, "b" gives
    // three lines, the middle one empty.
    if (pos < data.size() && data[pos] == '\r') ++pos;
    if (pos < data.size() && data[pos] == '\n') ++pos;
    // The body runs at least once, so a blank line still takes a slot. A line of 300 characters is
    // split into 132, 132 and 36 and takes three.
    do {
      // Tested before adding, so a file of exactly 20 lines is Ok. On overflow the first 20 stay
      // in lines.
      if (lines.size() == kToolLineSlots) return ImportResult::TooManyLines;
      lines.push_back({kConditionBase, '#', std::string(line.substr(0, kToolLineTextLength))});
      line.remove_prefix(std::min(line.size(), kToolLineTextLength));
    } while (!line.empty());
  }
  return result;
}

// Ok gives an empty string, meaning there is nothing to show.
std::string importMessage(ImportResult result) {
  switch (result) {
    case ImportResult::CannotOpen:
      return "Batch file pointed to by %i could not be opened!";
    case ImportResult::TooManyLines:
      return "More than 20 lines found in batch file. The extra lines were ignored.";
    case ImportResult::Ok:
      break;
  }
  return {};
}

}  // namespace tools
