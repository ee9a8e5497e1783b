// The system tools: merging kzephtls.sys into an older tools file, and the system slots.
#include "shell/tools/system_tools.h"

#include "shell/core/message_box.h"
#include "shell/core/record_file.h"
#include "shell/tools/tool_record.h"
#include "shell/tools/tools_file.h"

namespace tools {

namespace {

constexpr std::string_view kOldToolFile =
    "Tool file prior to version 3.0 found. About to update system tools in the file...";

}  // namespace

void updateSystemTools(core::Shell& shell) {
  dos::Handle toolsFile = shell.files.tools;
  core::seekStart(shell, toolsFile);
  std::string version;
  if (core::readLine(shell, toolsFile)) version = std::string(core::lastLine(shell));
  if (version.size() >= 6 && version.substr(2, 4) == "3.0 ") return;
  uint32_t afterVersion = 0;
  dos::seek(toolsFile, 0, dos::Origin::Current, afterVersion);
  if (!(version.size() >= 4 && version.substr(2, 2) == "3#")) core::messageBox(shell, core::MbContinue, kOldToolFile);

  dos::Handle source = core::openSystemFile(shell, kSystemToolsFileName, dos::Access::Read);
  if (source < 0) return;

  std::string systemKey = "T";
  systemKey.push_back(static_cast<char>(kRecordMark));
  systemKey += "SYS_";
  for (;;) {
    core::seekStart(shell, toolsFile);
    auto line = core::findRecord(shell, toolsFile, systemKey);
    if (!line) break;
    std::string name = std::string(line->substr(2, kToolNameLength));
    markToolDeleted(shell, name);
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
  core::seekTo(shell, toolsFile, dos::Origin::End, 0);
  core::writeText(shell, toolsFile, copy);

  // The version line goes last, so that an interrupted update is repeated at the next
  // start. It is written over the old one when that is long enough; a shorter or missing
  // first line would lose the bytes after it, so then the file is written anew behind it.
  const std::string kVersion(";v3.0 \0", 7);
  if (version.size() >= kVersion.size()) {
    core::seekStart(shell, toolsFile);
    core::writeText(shell, toolsFile, kVersion);
    return;
  }
  core::seekTo(shell, toolsFile, dos::Origin::Start, static_cast<int32_t>(afterVersion));
  std::string rest;
  char buf[4096];
  uint32_t n = 0;
  while (dos::read(toolsFile, buf, sizeof buf, n) == dos::Error::None && n > 0) rest.append(buf, n);
  core::seekStart(shell, toolsFile);
  core::writeText(shell, toolsFile, kVersion + "\r\n" + rest);
}

std::string helpSection(std::string_view sectionText, bool toolEditor) {
  if (toolEditor) return "12." + std::string(sectionText);
  if (!sectionText.empty() && sectionText[0] == '&') return std::string(sectionText);
  return "8." + std::string(sectionText);
}

}  // namespace tools
