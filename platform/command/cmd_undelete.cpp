// UNDELETE [drive:][path][filename] [/LIST | /ALL]: lists the files deleted from a
// directory that the trash keeps, newest first, and brings back the ones chosen.
#include <cstdio>

#include "platform/command/dos_programs.h"
#include "platform/command/commands.h"
#include "platform/console/console_key.h"
#include "platform/console/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/interpreter.h"
#include "platform/command/messages.h"
#include "platform/command/program_words.h"
#include "platform/command/switches.h"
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

enum { kList, kAll };
constexpr Switch kSwitches[] = {{"LIST", kList}, {"ALL", kAll}};

// Ask is the mode without a switch: one question for each file.
enum class Mode { Ask, List, All };

// UNDELETE cuts its words as batch parameters, and at every '/': a switch may follow a
// name without a blank ("*.TXT/LIST").
std::vector<std::string> undeleteWords(std::string_view args) {
  std::vector<std::string> words;
  for (const std::string& word : splitBatchParameters(args))
    for (std::string& piece : splitAtSlashes(word)) words.push_back(std::move(piece));
  return words;
}

// One fixed place for each attribute, with a dot where it is not set, so the column keeps its
// width: read-only plus archive gives "R..A".
std::string attributeText(uint8_t attr) {
  std::string t = "....";
  if (attr & dos::kReadOnly) t[0] = 'R';
  if (attr & dos::kHidden) t[1] = 'H';
  if (attr & dos::kSystem) t[2] = 'S';
  if (attr & dos::kArchive) t[3] = 'A';
  return t;
}

// Splits the name at its first dot to fill the two name columns: "README.TXT" gives "README" and
// "TXT", and a name without a dot leaves the second column blank.
std::string entryLine(const dos::TrashedFile& f) {
  std::string base = f.name, ext;
  if (size_t dot = f.name.find('.'); dot != std::string::npos) {
    base = f.name.substr(0, dot);
    ext = f.name.substr(dot + 1);
  }
  char line[128];
  // The widths are minimums, so a longer name pushes the rest to the right, and snprintf cuts the
  // line at the buffer's size. The temporary strings behind c_str() live until the call is done.
  std::snprintf(line, sizeof line, "      %-8s %-3s %9llu  %s  %s  Deleted: %s", base.c_str(), ext.c_str(),
                static_cast<unsigned long long>(f.size), dateTimeText(f.date, f.time, " ").c_str(),
                attributeText(f.attr).c_str(), dateTimeText(f.deletedDate, f.deletedTime, " ").c_str());
  return line;
}

// Y or N; nullopt when the input ended or Ctrl+C stopped the command.
std::optional<bool> askUndelete() {
  console::out("This file can be 100% undeleted.  Undelete (Y/N)?");
  for (;;) {
    auto k = console::readConsoleKey();
    // The end of input is turned into Ctrl+C, so one test below covers both. Without that a closed
    // input would keep the loop running forever.
    char c = k ? static_cast<char>(k->code) : '\x03';
    // Escape stops the command too, the same as Ctrl+C. Other keys that are not Y or N are passed
    // over without a new prompt.
    if (c == '\x03' || c == '\x1b') {
      console::out("\r\n");
      return std::nullopt;
    }
    if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') {
      console::out(std::string(1, c) + "\r\n");
      return c == 'y' || c == 'Y';
    }
  }
}

// The file may come back under a name other than its old one; `restoredAs` receives it, and the
// message names it when the two differ. The result feeds the caller's count of restored files.
bool undeleteOne(const dos::TrashedFile& f) {
  std::string restoredAs;
  dos::Error e = dos::undeleteFile(f, restoredAs);
  console::out("\r\n");
  if (e != dos::Error::None) {
    console::outLine(errorText(static_cast<int>(e)) + " - " + f.name);
    return false;
  }
  console::outLine(restoredAs == f.name ? "File successfully undeleted." : "File successfully undeleted as " + restoredAs + ".");
  return true;
}

// The directory part of a pattern as DOS shows it: "C:\WORK".
std::string directoryText(const std::string& dir) {
  std::string d = dir;
  // The closing backslash goes unless it is the root itself: "C:\WORK\" becomes "C:\WORK", while
  // "\" and "C:\" stay as they are.
  if (d.size() > 1 && d.back() == '\\' && d[d.size() - 2] != ':') d.pop_back();
  return displayPath(d.empty() ? "." : d);
}

}  // namespace

int runUndelete(Interpreter&, std::string_view args) {
  const ProgramArgs given = parseSwitches(undeleteWords(args), kUndeleteProgram.switches);
  if (given.names.size() > 1) {
    console::outLine(kTooManyParameters + given.names[1]);
    return 1;
  }
  if (!given.unknown.empty()) {
    console::outLine(kInvalidSwitch + given.unknown);
    return 1;
  }
  Mode mode = Mode::Ask;
  // /LIST wins over /ALL in whichever order they come, so a command line with both restores
  // nothing.
  for (const auto& s : given.switches) {
    if (s.id == kList) mode = Mode::List;
    else if (s.id == kAll && mode != Mode::List) mode = Mode::All;
  }
  std::string pattern = given.names.empty() ? std::string() : given.names.front();
  // Expanded before the split, so the heading shows the same directory and name that the trash is
  // searched for.
  pattern = expandFolderPattern(pattern);
  std::string dir, name;
  splitDirectory(pattern, dir, name);
  std::vector<dos::TrashedFile> files;
  dos::Error e = dos::listTrash(pattern, files);
  if (e != dos::Error::None) {
    console::outLine(e == dos::Error::FileNotFound ? kFileNotFound : errorText(static_cast<int>(e)));
    return 1;
  }
  console::outLine("");
  console::outLine("Directory: " + directoryText(dir));
  console::outLine("File Specifications: " + upper(name));
  console::outLine("");
  char count[64];
  std::snprintf(count, sizeof count, "    The trash contains %5zu deleted files.", files.size());
  console::outLine(count);
  console::outLine("");
  // An empty list ends with errorlevel 1, in list mode as well.
  if (files.empty()) {
    console::outLine("No entries found.");
    return 1;
  }
  int restored = 0;
  for (const dos::TrashedFile& f : files) {
    console::outLine(entryLine(f));
    if (mode == Mode::List) continue;
    if (mode == Mode::Ask) {
      std::optional<bool> yes = askUndelete();
      // Stopping leaves the loop but not the result: files restored before it stay restored and
      // still count for the errorlevel.
      if (!yes) break;
      if (!*yes) {
        console::outLine("");
        continue;
      }
    }
    if (undeleteOne(f)) ++restored;
    console::outLine("");
  }
  // Listing succeeds once there was something to list. Otherwise one restored file is enough for
  // 0, even if others failed or were declined.
  return mode == Mode::List || restored > 0 ? 0 : 1;
}

const DosProgram kUndeleteProgram{"UNDELETE", runUndelete, kUsage, {kSwitches}};

}  // namespace command
