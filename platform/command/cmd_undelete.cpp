// UNDELETE [drive:][path][filename] [/LIST | /ALL]: lists the files deleted from a
// directory that the trash keeps, newest first, and brings back the ones chosen.
#include <cstdio>

#include "platform/command/dos_programs.h"
#include "platform/command/commands.h"
#include "platform/command/console_key.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/interpreter.h"
#include "platform/command/messages.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Restores files which have been deleted.\n"
    "\n"
    "UNDELETE [[drive:][path]filename] [/LIST | /ALL]\n"
    "\n"
    "  /LIST  Lists the deleted files available to be recovered.\n"
    "  /ALL   Recovers files without prompting for confirmation.\n";

enum class Mode { Ask, List, All };

std::string attributeText(uint8_t attr) {
  std::string t = "....";
  if (attr & dos::kReadOnly) t[0] = 'R';
  if (attr & dos::kHidden) t[1] = 'H';
  if (attr & dos::kSystem) t[2] = 'S';
  if (attr & dos::kArchive) t[3] = 'A';
  return t;
}

std::string entryLine(const dos::TrashedFile& f) {
  std::string base = f.name, ext;
  if (size_t dot = f.name.find('.'); dot != std::string::npos) {
    base = f.name.substr(0, dot);
    ext = f.name.substr(dot + 1);
  }
  char line[128];
  std::snprintf(line, sizeof line, "      %-8s %-3s %9llu  %s  %s  Deleted: %s", base.c_str(), ext.c_str(),
                static_cast<unsigned long long>(f.size), dateTimeText(f.date, f.time, " ").c_str(),
                attributeText(f.attr).c_str(), dateTimeText(f.deletedDate, f.deletedTime, " ").c_str());
  return line;
}

// Y or N; nullopt when the input ended or Ctrl+C stopped the command.
std::optional<bool> askUndelete() {
  out("This file can be 100% undeleted.  Undelete (Y/N)?");
  for (;;) {
    auto k = readConsoleKey();
    char c = k ? static_cast<char>(k->code) : '\x03';
    if (c == '\x03' || c == '\x1b') {
      out("\r\n");
      return std::nullopt;
    }
    if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') {
      out(std::string(1, c) + "\r\n");
      return c == 'y' || c == 'Y';
    }
  }
}

bool undeleteOne(const dos::TrashedFile& f) {
  std::string restoredAs;
  dos::Error e = dos::undeleteFile(f, restoredAs);
  out("\r\n");
  if (e != dos::Error::None) {
    outLine(errorText(static_cast<int>(e)) + " - " + f.name);
    return false;
  }
  outLine(restoredAs == f.name ? "File successfully undeleted." : "File successfully undeleted as " + restoredAs + ".");
  return true;
}

// The directory part of a pattern as DOS shows it: "C:\WORK".
std::string directoryText(const std::string& dir) {
  std::string d = dir;
  if (d.size() > 1 && d.back() == '\\' && d[d.size() - 2] != ':') d.pop_back();
  return displayPath(d.empty() ? "." : d);
}

}  // namespace

int runUndelete(Interpreter&, std::string_view args) {
  Mode mode = Mode::Ask;
  std::string pattern;
  for (const std::string& word : splitBatchParameters(args)) {
    // A switch may follow a name without a blank: "*.TXT/LIST".
    for (size_t at = 0; at < word.size();) {
      size_t end = word.find('/', at + 1);
      const std::string piece = word.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? word.size() : end;
      const std::string u = upper(piece);
      if (u == "/LIST") {
        mode = Mode::List;
      } else if (u == "/ALL") {
        if (mode != Mode::List) mode = Mode::All;
      } else if (u.starts_with("/")) {
        outLine(kInvalidSwitch + piece);
        return 1;
      } else if (pattern.empty()) {
        pattern = piece;
      } else {
        outLine(kTooManyParameters + piece);
        return 1;
      }
    }
  }
  pattern = expandFolderPattern(pattern);
  std::string dir, name;
  splitDirectory(pattern, dir, name);
  std::vector<dos::TrashedFile> files;
  dos::Error e = dos::listTrash(pattern, files);
  if (e != dos::Error::None) {
    outLine(e == dos::Error::FileNotFound ? kFileNotFound : errorText(static_cast<int>(e)));
    return 1;
  }
  outLine("");
  outLine("Directory: " + directoryText(dir));
  outLine("File Specifications: " + upper(name));
  outLine("");
  char count[64];
  std::snprintf(count, sizeof count, "    The trash contains %5zu deleted files.", files.size());
  outLine(count);
  outLine("");
  if (files.empty()) {
    outLine("No entries found.");
    return 1;
  }
  int restored = 0;
  for (const dos::TrashedFile& f : files) {
    outLine(entryLine(f));
    if (mode == Mode::List) continue;
    if (mode == Mode::Ask) {
      std::optional<bool> yes = askUndelete();
      if (!yes) break;
      if (!*yes) {
        outLine("");
        continue;
      }
    }
    if (undeleteOne(f)) ++restored;
    outLine("");
  }
  return mode == Mode::List || restored > 0 ? 0 : 1;
}

const DosProgram kUndeleteProgram{"UNDELETE", runUndelete, kUsage};

}  // namespace command
