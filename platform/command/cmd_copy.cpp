// COPY: copies files with their date and time, to a folder or under a new name.
#include <cstdio>

#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/wildcard_name.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// Resolves the source pattern to a list of matches, then builds a target name for each match and
// copies the files one at a time. Whether the target is a folder is settled once, before the first
// copy. A copy error ends the loop, but the count of files already copied is still printed.
void reportCount(int copied) {
  char line[48];
  std::snprintf(line, sizeof line, "%9d file(s) copied", copied);
  outLine(line);
}

bool isFolder(const std::string& path) {
  // With no second parameter the target is empty and counts as the current folder, so the files
  // keep their names.
  if (path.empty()) return true;
  char last = path.back();
  if (last == '\\' || last == ':') return true;
  uint8_t attr = 0;
  return dos::getAttributes(path, attr) == dos::Error::None && (attr & dos::kDirectory);
}

}  // namespace

void cmdCopy(Interpreter&, std::string_view args) {
  std::vector<std::string> names;
  for (auto& w : splitBatchParameters(args)) {
    if (w.front() == '/') continue;  // /V /B /A /Y change nothing here
    names.push_back(w);
  }
  if (names.empty()) {
    outLine("Required parameter missing");
    return;
  }
  if (names.size() > 2 || names[0].find('+') != std::string::npos) {
    outLine("Invalid parameter");
    return;
  }
  std::string source = expandFolderPattern(names[0]);
  std::string target = names.size() > 1 ? names[1] : std::string();
  std::string sourceDir;
  std::vector<MatchedEntry> entries;
  if (matchEntries(source, 0, sourceDir, entries) != dos::Error::None) {
    outLine("File not found - " + upper(names[0]));
    reportCount(0);
    return;
  }
  bool toFolder = isFolder(target);
  bool several = hasWildcards(source);
  int copied = 0;
  for (const auto& entry : entries) {
    std::string from = sourceDir + entry.name;
    std::string to;
    if (toFolder) {
      to = target;
      // After a colon no backslash may be added: B: with X.TXT must give B:X.TXT, relative to that
      // drive's current directory, and not B:\X.TXT in its root.
      if (!to.empty() && to.back() != '\\' && to.back() != ':') to += '\\';
      to += entry.name;
    } else if (hasWildcards(target)) {
      std::string dir, pattern;
      splitDirectory(target, dir, pattern);
      to = dir + applyNamePattern(pattern, entry.name);
    } else {
      to = target;
    }
    std::string fullFrom, fullTo;
    dos::fullPath(from, fullFrom);
    // One file can be written in several ways, so the full paths are compared, without regard to
    // case. A match skips just this entry; the others are still copied.
    if (dos::fullPath(to, fullTo) == dos::Error::None && upper(fullFrom) == upper(fullTo)) {
      outLine("File cannot be copied onto itself");
      continue;
    }
    if (several) outLine(upper(from));
    dos::Error e = dos::copyFile(from, to);
    if (e != dos::Error::None) {
      outLine(e == dos::Error::PathNotFound || e == dos::Error::InvalidDrive ? "File creation error"
                                                                             : errorText(static_cast<int>(e)));
      break;
    }
    ++copied;
  }
  reportCount(copied);
}

}  // namespace command
