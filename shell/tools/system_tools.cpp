// The system tools: merging kzephtls.sys into an older tools file, and the system slots.
#include "shell/tools/system_tools.h"

#include <algorithm>

#include "platform/text/letter_case.h"
#include "shell/core/fatal_error.h"
#include "shell/core/message_box.h"
#include "shell/core/record_file.h"
#include "shell/tools/tool_record.h"
#include "shell/tools/tools_file.h"

namespace tools {

namespace {

constexpr std::string_view kOldToolFile =
    "Tool file prior to version 3.0 found. About to update system tools in the file...";

}  // namespace

// The merged file is made whole in memory and replaces the old one in one step, so a
// crash or a full disk leaves the old file as it was, and the next start merges again.
void updateSystemTools(core::Shell& shell, DataFiles& files) {
  dos::Handle toolsFile = files.tools;
  core::seekStart(shell, toolsFile);
  std::string version;
  if (core::readLine(shell, toolsFile)) version = std::string(core::lastLine(shell));
  if (version.size() >= 6 && version.substr(2, 4) == "3.0 ") return;
  if (!(version.size() >= 4 && version.substr(2, 2) == "3#")) core::messageBox(shell, core::MbContinue, kOldToolFile);

  dos::Handle source = core::openSystemFile(shell, kSystemToolsFileName, dos::Access::Read);
  if (source < 0) return;

  core::seekStart(shell, toolsFile);
  std::string merged;
  for (;;) {
    char buf[4096];
    uint32_t n = 0;
    if (dos::read(toolsFile, buf, sizeof buf, n) != dos::Error::None) {
      core::closeFile(source);
      core::fatalReadWriteError(shell);
    }
    if (n == 0) break;
    merged.append(buf, n);
  }

  // The version mark goes over the old one when that is long enough, else in front of it
  // in place of the old first line (up to and with its CR and LF).
  const std::string kVersion(";v3.0 \0", 7);
  if (version.size() >= kVersion.size()) {
    merged.replace(0, kVersion.size(), kVersion);
  } else {
    size_t afterVersion = std::min(merged.find('\r'), merged.size());
    if (afterVersion < merged.size()) ++afterVersion;
    if (afterVersion < merged.size() && merged[afterVersion] == '\n') ++afterVersion;
    merged = kVersion + "\r\n" + merged.substr(afterVersion);
  }

  // The old system tools are marked deleted, found as the record search finds them.
  std::string systemKey = "T";
  systemKey.push_back(static_cast<char>(kRecordMark));
  systemKey += "SYS_";
  const std::string folded = text::upper(merged);
  int deleted = 0;
  for (size_t at = folded.find(systemKey); at != std::string::npos; at = folded.find(systemKey, at + 1)) {
    merged[at] = ' ';
    ++deleted;
  }

  // Every line after the first, through a buffer: the two files share lineBuffer.
  core::seekStart(shell, source);
  std::string copy;
  bool first = true;
  while (core::readLine(shell, source)) {
    if (!first) {
      copy += core::lastLine(shell);
      copy += "\r\n";
    }
    first = false;
  }
  core::closeFile(source);
  // A damaged last line without its CR would run into the first system tool.
  if (!merged.empty() && merged.back() != '\r' && !merged.ends_with("\r\n")) merged += "\r\n";
  merged += copy;

  if (core::tryReplaceSystemFile(shell, kToolsFileName, {merged}) != dos::Error::None) core::fatalReadWriteError(shell);
  core::closeFile(files.tools);
  files.tools = -1;
  files.tools = core::openSystemFile(shell, kToolsFileName, dos::Access::ReadWrite);
  shell.settings.setDeletedTools(static_cast<uint8_t>(shell.settings.deletedTools() + deleted));
}

std::string helpSection(std::string_view sectionText, bool toolEditor) {
  if (toolEditor) return "12." + std::string(sectionText);
  if (!sectionText.empty() && sectionText[0] == '&') return std::string(sectionText);
  return "8." + std::string(sectionText);
}

}  // namespace tools
