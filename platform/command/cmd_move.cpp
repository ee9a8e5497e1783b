// MOVE: moves files to another folder or drive (renaming a single one on the way, making
// a missing folder for several), and renames folders. Errorlevel 0, or 1 when something
// could not be moved.
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/console_ask.h"
#include "platform/command/deleted_for_good.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/messages.h"
#include "platform/command/overwrite_choice.h"
#include "platform/command/path_join.h"
#include "platform/command/switches.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Moves files and renames files and directories.\n"
    "\n"
    "To move one or more files:\n"
    "MOVE [/Y | /-Y] [drive:][path]filename1[,...] destination\n"
    "\n"
    "To rename a directory:\n"
    "MOVE [/Y | /-Y] [drive:][path]dirname1 dirname2\n"
    "\n"
    "  [drive:][path]filename1 Specifies the location and name of the file\n"
    "                          or files you want to move.\n"
    "  destination             Specifies the new location of the file. Destination\n"
    "                          can consist of a drive letter and colon, a directory\n"
    "                          name, or a combination. If you are moving only one\n"
    "                          file, you can also include a filename if you want\n"
    "                          to rename the file when you move it.\n"
    "  [drive:][path]dirname1  Specifies the directory you want to rename.\n"
    "  dirname2                Specifies the new name of the directory.\n"
    "\n"
    "  /Y                      Suppresses prompting to confirm creation of a directory\n"
    "                          or overwriting of the destination.\n"
    "  /-Y                     Causes prompting to confirm creation of a directory or\n"
    "                          overwriting of the destination.\n"
    "\n"
    "The switch /Y may be present in the COPYCMD environment variable.\n"
    "This may be overridden with /-Y on the command line.\n";

bool isFolder(const std::string& path) {
  uint8_t attr = 0;
  return dos::getAttributes(path, attr) == dos::Error::None && (attr & dos::kDirectory);
}

bool exists(const std::string& path) {
  uint8_t attr = 0;
  return dos::getAttributes(path, attr) == dos::Error::None;
}

// One file or folder moved; the bracketed DOS answer after "=>". A file that takes an
// existing one's place replaces it in one step, so a crash leaves the old or the new one.
std::string moveOne(const std::string& from, const std::string& to, bool folder, dos::TargetName name, bool replacing) {
  dos::Error e = replacing ? dos::replaceFile(from, to, true, name) : dos::rename(from, to, name);
  if (e == dos::Error::NotSameDevice && !folder) {
    e = dos::copyFile(from, to, name);
    if (e == dos::Error::None) e = dos::deleteFileForReal(from);
  }
  if (e == dos::Error::None) return "[ok]";
  if (e == dos::Error::AccessDenied || e == dos::Error::WriteProtect) return "[Permission denied]";
  if (e == dos::Error::PathNotFound) return "[Unable to create destination]";
  return "[" + errorText(static_cast<int>(e)) + "]";
}

enum { kYes, kNotYes };
constexpr Switch kSwitches[] = {{"Y", kYes}, {"-Y", kNotYes}};

}  // namespace

int runMove(Interpreter& in, std::string_view args) {
  int yes = 0;
  ProgramArgs given = parseSwitches(args, kMoveProgram.switches);
  if (!given.unknown.empty()) {
    console::outLine(kInvalidSwitch + upper(given.unknown));
    return 1;
  }
  for (const auto& s : given.switches) yes = s.id == kYes ? 1 : -1;
  std::vector<std::string> names;
  for (const auto& w : given.names) {
    size_t start = 0;  // sources may be given as A,B,C
    while (start <= w.size()) {
      size_t comma = w.find(',', start);
      if (comma == std::string::npos) comma = w.size();
      if (comma > start) names.push_back(w.substr(start, comma - start));
      start = comma + 1;
    }
  }
  if (names.size() < 2) {
    console::outLine(kRequiredParameterMissing);
    return 1;
  }
  std::string target = names.back();
  names.pop_back();
  OverwriteChoice overwrite = overwriteChoice(in, yes);

  std::vector<std::string> sources;
  bool failed = false;
  for (const auto& n : names) {
    if (!hasWildcards(n) && isFolder(n)) {
      sources.push_back(n);
      continue;
    }
    std::string dir;
    std::vector<MatchedEntry> entries;
    if (matchEntries(n, 0, dir, entries) != dos::Error::None) {
      console::outLine(kFileNotFoundNamed + displayPath(n));  // DOS goes on with the others
      failed = true;
      continue;
    }
    for (const auto& e : entries) sources.push_back(dir + e.name);
  }
  bool toFolder = isFolder(target) || target.back() == '\\' || target.back() == ':';
  // Several files, or one into a folder named with a backslash, need a folder to go to:
  // one that is missing is made, after asking as the overwrite question is asked.
  if (!sources.empty() && !exists(target) && target.back() != ':' && (sources.size() > 1 || target.back() == '\\')) {
    std::string folder = displayPath(target);
    if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    if (overwrite.ask) {
      char k = askKey("Make directory \"" + folder + "\"? [yn] ", "YN");
      if (k != 'Y') return 1;
    }
    if (dos::makeDirectory(folder) != dos::Error::None) {
      console::outLine(kUnableToCreateDirectory);
      return 1;
    }
    toFolder = true;
  }
  if (sources.size() > 1 && !toFolder) {
    console::outLine("Cannot move multiple files to a single file");
    return 1;
  }
  for (const auto& from : sources) {
    bool folder = isFolder(from);
    std::string name, dir;
    splitDirectory(displayPath(from), dir, name);
    std::string to = toFolder && !(folder && !isFolder(target)) ? joinPath(target, name) : target;
    std::string fullFrom = displayPath(from), fullTo = displayPath(to);
    if (folder && toFolder && isFolder(target)) {
      // A folder is only renamed, never moved into another.
      console::outLine(fullFrom + " => " + displayPath(target) + " [Unable to create destination]");
      failed = true;
      continue;
    }
    bool replacing = false;
    if (!folder && exists(to) && upper(fullFrom) != upper(fullTo)) {
      if (isFolder(to)) {
        console::outLine(fullFrom + " => " + fullTo + " [Unable to create destination]");
        failed = true;
        continue;
      }
      bool stop = false;
      if (!confirmOverwrite(overwrite, fullTo, stop)) {
        if (stop) return 1;
        continue;
      }
      // With the trash in use the old file goes there first, so that a crash before the
      // move loses nothing; else the move replaces it in one step.
      if (!dos::deletesGoToTrash()) {
        replacing = true;
      } else if (dos::Error e = deleteFileSaying(to, fullTo); e != dos::Error::None) {
        console::outLine(fullFrom + " => " + fullTo + " [Permission denied]");
        failed = true;
        continue;
      }
    }
    // Into a folder the name is the source's, and so is its host name.
    const bool named = !(toFolder && !(folder && !isFolder(target)));
    std::string result =
        moveOne(from, to, folder, named ? dos::TargetName::AsGiven : dos::TargetName::FromSource, replacing);
    console::outLine(fullFrom + " => " + fullTo + " " + result);
    if (result != "[ok]") failed = true;
  }
  return failed ? 1 : 0;
}

const DosProgram kMoveProgram{"MOVE", runMove, kUsage, {kSwitches}};

}  // namespace command
