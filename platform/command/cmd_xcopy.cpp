// XCOPY: copies files (not hidden or system ones) and, with /S and /E, folder trees.
// Errorlevel 0 copied, 1 nothing to copy, 2 ended by Ctrl+C, 4 bad command line or
// source, 5 a write failed.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/console_ask.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/messages.h"
#include "platform/command/overwrite_choice.h"
#include "platform/command/path_join.h"
#include "platform/command/switches.h"
#include "platform/console/console_key.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Copies files (except hidden and system files) and directory trees.\n"
    "\n"
    "XCOPY source [destination] [/A | /M] [/D:date] [/P] [/S [/E]] [/V] [/W]\n"
    "                           [/Y|/-Y]\n"
    "\n"
    "  source       Specifies the file(s) to copy.\n"
    "  destination  Specifies the location and/or name of new files.\n"
    "  /A           Copies files with the archive attribute set,\n"
    "               doesn't change the attribute.\n"
    "  /M           Copies files with the archive attribute set,\n"
    "               turns off the archive attribute.\n"
    "  /D:date      Copies files changed on or after the specified date.\n"
    "  /P           Prompts you before creating each destination file.\n"
    "  /S           Copies directories and subdirectories except empty ones.\n"
    "  /E           Copies any subdirectories, even if empty.\n"
    "  /V           Verifies each new file.\n"
    "  /W           Prompts you to press a key before copying.\n"
    "  /Y           Suppresses prompting to confirm you want to overwrite an\n"
    "               existing destination file.\n"
    "  /-Y          Causes prompting to confirm you want to overwrite an\n"
    "               existing destination file.\n"
    "\n"
    "The switch /Y may be preset in the COPYCMD environment variable.\n"
    "This may be overridden with /-Y on the command line.\n";

// These double as the errorlevel and as XcopyRun::result, where 0 means go on; a new code must not
// be 0.
constexpr int kNoFiles = 1, kStopped = 2, kBadStart = 4, kWriteFailed = 5;

enum { kArchiveOnly, kClearArchive, kPrompt, kSubfolders, kEmpty, kVerify, kWait, kYes, kNotYes, kDate };
constexpr Switch kSwitches[] = {
    {"A", kArchiveOnly}, {"M", kClearArchive}, {"P", kPrompt}, {"S", kSubfolders}, {"E", kEmpty},
    {"V", kVerify},      {"W", kWait},         {"Y", kYes},    {"-Y", kNotYes},    {"D", kDate, SwitchValue::Text},
};

// One object is passed by reference through the whole recursion. runXcopy fills in the choices
// before the first folder, and copyFolder adds the counts and the reason for an early end.
struct XcopyRun {
  bool archiveOnly = false, clearArchive = false, prompt = false, subfolders = false, empty = false;
  bool hasDate = false;
  // Has a meaning only while hasDate is set; it is in the packed DOS form, like the dates of the
  // entries.
  uint16_t sinceDate = 0;
  std::string pattern;
  bool toFolder = true;
  std::string targetFile;
  OverwriteChoice overwrite;
  int copied = 0;
  // Files that passed the archive and date tests, including those the user then declined, so it
  // can be higher than `copied`.
  int matched = 0;
  int result = 0;  // set when the copy ended early
  std::vector<dos::DirectoryIdentity> walking;  // the source folders being copied, from the top
};

// An empty path stands for the current directory, which is what splitting a bare file name leaves.
bool isFolder(const std::string& path) {
  uint8_t attr = 0;
  return dos::getAttributes(path.empty() ? "." : path, attr) == dos::Error::None && (attr & dos::kDirectory);
}

bool exists(const std::string& path) {
  uint8_t attr = 0;
  return dos::getAttributes(path, attr) == dos::Error::None;
}

// Makes the folder and the ones above it that are missing. The folder itself takes the
// host name of `nameFrom` when its name came from that one.
dos::Error makeFolders(const std::string& path, const std::string& nameFrom) {
  std::string full;
  if (dos::Error e = dos::fullPath(path, full); e != dos::Error::None) return e;
  // The search starts behind the root's backslash. For "C:\A\B" it makes "C:\A" first and then the
  // full path, since a folder can't be made before its parent. Once no backslash is left the loop
  // returns, so npos is never advanced.
  for (size_t at = full.find('\\', 3); ; at = full.find('\\', at + 1)) {
    std::string part = at == std::string::npos ? full : full.substr(0, at);
    if (part.size() > 3 && !isFolder(part)) {
      const bool last = at == std::string::npos;
      dos::Error e = last && !nameFrom.empty() ? dos::makeDirectoryAs(part, nameFrom) : dos::makeDirectory(part);
      if (e != dos::Error::None) return e;
    }
    if (at == std::string::npos) return dos::Error::None;
  }
}

// "mm-dd-yy" or "mm-dd-yyyy" (also with / or .).
bool parseDate(std::string_view text, uint16_t& packed) {
  int m = 0, d = 0, y = 0;
  char a = 0, b = 0;
  std::string s(text);
  // All five parts have to be there; the two separators are read as single characters and not
  // compared with anything.
  if (std::sscanf(s.c_str(), "%d%c%d%c%d", &m, &a, &d, &b, &y) != 5) return false;
  // Two-digit years turn at 80: 79 becomes 2079, 80 becomes 1980, and 1995 stays as typed.
  if (y < 80) y += 2000;
  else if (y < 100) y += 1900;
  // A packed DOS date holds the year as seven bits counted from 1980, which ends at 2107.
  if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1980 || y > 2107) return false;
  packed = dos::packDate(y, m, d);
  return true;
}

// `top`: the folder named on the command line, whose target name the user gave.
void copyFolder(XcopyRun& run, const std::string& from, const std::string& to, bool top) {
  std::string dir;
  std::vector<MatchedEntry> entries;
  bool made = false;
  // Folders below the top take their name from the source folder; an empty string makes
  // makeFolders create the top one under the name the user typed.
  const std::string nameFrom = top ? std::string() : from;
  // With /E the folder is made before it is known whether it holds a matching file, so empty ones
  // are copied as well. If this fails, `made` stays false and the first file to be copied tries
  // again and reports the error.
  if (run.empty) made = makeFolders(to, nameFrom) == dos::Error::None;
  // A search that finds nothing is no reason to stop: the folders below may still hold matching
  // files.
  if (matchEntries(joinPath(from, run.pattern), 0, dir, entries) == dos::Error::None) {
    for (const auto& e : entries) {
      if (run.result) return;
      if ((run.archiveOnly || run.clearArchive) && !(e.attr & dos::kArchive)) continue;
      // Packed dates have the year in the highest bits, then month and day, so comparing the
      // numbers compares the dates. A file of the given day itself is copied.
      if (run.hasDate && e.date < run.sinceDate) continue;
      ++run.matched;
      std::string source = joinPath(from, e.name);
      if (run.prompt) {
        char k = askKey(upper(source) + " (Y/N)?", "YN");
        if (k == 0 || k == 3) {
          run.result = kStopped;
          return;
        }
        // Declined after being counted as matched, so answering N to each file does not end in a
        // "not found" message.
        if (k == 'N') continue;
      }
      // A single target file has its full name already and uses neither `to` nor the entry's name.
      std::string target = run.toFolder ? joinPath(to, e.name) : run.targetFile;
      // Made only when a file is about to be copied into it, so with /S alone a folder without
      // chosen files leaves no trace in the target. `made` saves the check for the files after the
      // first.
      if (run.toFolder && !made) {
        if (dos::Error m = makeFolders(to, nameFrom); m != dos::Error::None) {
          console::outLine(kUnableToCreateDirectory);
          run.result = kBadStart;
          return;
        }
        made = true;
      }
      if (exists(target)) {
        bool stop = false;
        // A refusal skips this file, while `stop` ends the whole run; both come back as false, so
        // `stop` has to be looked at.
        if (!confirmOverwrite(run.overwrite, upper(target), stop)) {
          if (stop) run.result = kStopped;
          if (stop) return;
          continue;
        }
      }
      console::outLine(upper(source));
      const dos::TargetName name = run.toFolder ? dos::TargetName::FromSource : dos::TargetName::AsGiven;
      if (dos::Error c = dos::copyFile(source, target, name); c != dos::Error::None) {
        console::outLine(errorText(static_cast<int>(c)) + " - " + upper(target));
        run.result = kWriteFailed;
        return;
      }
      // Done after the copy has worked, so a file whose copy failed keeps its archive attribute
      // and is taken again by the next /M.
      if (run.clearArchive) dos::setAttributes(source, e.attr & ~dos::kArchive & 0x27);
      ++run.copied;
    }
  }
  if (!run.subfolders) return;
  // Searches with "*.*" instead of the user's pattern: for "*.TXT" the folders to walk rarely have
  // names ending in .TXT.
  if (matchEntries(joinPath(from, "*.*"), dos::kDirectory, dir, entries) != dos::Error::None) return;
  for (const auto& e : entries) {
    if (!(e.attr & dos::kDirectory) || e.name == "." || e.name == "..") continue;
    // A link back up to a folder being copied is not walked again.
    const std::string sub = joinPath(from, e.name);
    dos::DirectoryIdentity id;
    // A folder whose identity can't be read is skipped too, because a loop through it could not be
    // noticed.
    if (dos::directoryIdentity(sub, id) != dos::Error::None ||
        std::find(run.walking.begin(), run.walking.end(), id) != run.walking.end())
      continue;
    // Pushed for the time of the walk and popped after it, so the list holds just the way down
    // from the top. Two links side by side to one folder are therefore both copied; a link to a
    // parent is not.
    run.walking.push_back(id);
    copyFolder(run, sub, joinPath(to, e.name), false);
    run.walking.pop_back();
    // An early end in a subfolder has to stop this level as well, or the next sibling would still
    // be walked.
    if (run.result) return;
  }
}

}  // namespace

int runXcopy(Interpreter& in, std::string_view args) {
  XcopyRun run;
  bool wait = false;
  // 1 for /Y, -1 for /-Y and 0 for neither; the last one on the command line counts.
  int yes = 0;
  ProgramArgs given = parseSwitches(args, kXcopyProgram.switches);
  for (const auto& s : given.switches) {
    switch (s.id) {
      case kArchiveOnly: run.archiveOnly = true; break;
      case kClearArchive: run.clearArchive = true; break;
      case kPrompt: run.prompt = true; break;
      case kSubfolders: run.subfolders = true; break;
      case kEmpty: run.empty = true; break;
      case kVerify: break;  // the host checks its own writes
      case kWait: wait = true; break;
      case kYes: yes = 1; break;
      case kNotYes: yes = -1; break;
      case kDate:
        if (!parseDate(s.value, run.sinceDate)) {
          console::outLine("Invalid date");
          return kBadStart;
        }
        run.hasDate = true;
        break;
    }
  }
  if (!given.unknown.empty()) {
    console::outLine(kInvalidParameter + upper(given.unknown));
    return kBadStart;
  }
  const std::vector<std::string>& names = given.names;
  if (names.empty() || names.size() > 2) {
    console::outLine("Invalid number of parameters");
    return kBadStart;
  }
  // /E has no effect without /S.
  run.empty = run.empty && run.subfolders;
  std::string from, pattern;
  // A folder as source means its files; otherwise the last part becomes the pattern, even when it
  // is one plain file name. "C:\A\X.TXT" gives the folder "C:\A" and the pattern "X.TXT".
  if (!hasWildcards(names[0]) && isFolder(names[0])) {
    from = names[0];
    pattern = "*.*";
  } else {
    splitDirectory(names[0], from, pattern);
    if (!from.empty() && !isFolder(from)) {
      console::outLine(kInvalidPath);
      return kBadStart;
    }
  }
  // A root such as "\" or "C:\" keeps its backslash, because "C:" alone would mean the current
  // directory of that drive.
  if (from.size() > 1 && from.back() == '\\' && from[from.size() - 2] != ':') from.pop_back();
  run.pattern = pattern;
  std::string target = names.size() > 1 ? names[1] : ".";
  std::string fullFrom, fullTarget;
  // The full paths serve to check both drives and to find a cyclic copy; the copying itself works
  // with the names as typed.
  if (dos::Error e = dos::fullPath(from.empty() ? "." : from, fullFrom); e != dos::Error::None) {
    console::outLine(e == dos::Error::InvalidDrive ? kNoSuchDrive : kInvalidPath);
    return kBadStart;
  }
  if (dos::Error e = dos::fullPath(target, fullTarget); e != dos::Error::None) {
    console::outLine(e == dos::Error::InvalidDrive ? kNoSuchDrive : kInvalidPath);
    return kBadStart;
  }
  // The backslash at both ends makes the test compare whole folder names: "C:\WORK2" is not below
  // "C:\WORK", but "C:\WORK\NEW" and "C:\WORK" itself are. Without /S no folder is walked, so the
  // test is left out.
  if (run.subfolders && (upper(fullTarget) + "\\").starts_with(upper(fullFrom) + (fullFrom.ends_with("\\") ? "" : "\\"))) {
    console::outLine("Cannot perform a cyclic copy");
    return kBadStart;
  }
  // The question is asked only if neither the spelling nor the disk tells what the target is: a
  // closing backslash or colon means a folder, and an existing entry answers for itself.
  if (target.back() == '\\' || target.back() == ':' || isFolder(target)) {
    run.toFolder = true;
  } else if (exists(target)) {
    run.toFolder = false;
  } else {
    std::string question = "Does " + upper(target) +
                           " specify a file name\r\nor directory name on the target\r\n(F = file, D = directory)?";
    char k = askKey(question, "FD");
    if (k == 0 || k == 3) return kStopped;
    run.toFolder = k == 'D';
  }
  if (!run.toFolder) run.targetFile = target;
  run.overwrite = overwriteChoice(in, yes);
  // Waits after the last check and before the first read of the source files, so disks can still
  // be changed here.
  if (wait) {
    console::out("Press any key to begin copying file(s)");
    auto k = console::readConsoleKey();
    console::out("\r\n");
    if (!k || k->code == 0x03 || k->code == input::key::CtrlBreak) return kStopped;
  }
  console::outLine("Reading source file(s)...");
  // The top folder goes in first, so a link further down that leads back to it is noticed. If its
  // identity can't be read the copy goes on without it.
  if (dos::DirectoryIdentity id; dos::directoryIdentity(from.empty() ? "." : from, id) == dos::Error::None) run.walking.push_back(id);
  copyFolder(run, from, target, true);
  // An early end has given its own message or was the user's wish, so "not found" is kept for runs
  // that went through.
  if (run.matched == 0 && !run.result) console::outLine(kFileNotFoundNamed + upper(names[0]));
  char line[48];
  // Shown after an early end too, since the files copied until then remain.
  std::snprintf(line, sizeof line, "%9d File(s) copied", run.copied);
  console::outLine(line);
  if (run.result) return run.result;
  // If files matched but each was declined, the errorlevel is 0 and not 1.
  return run.matched == 0 ? kNoFiles : 0;
}

// runXcopy parses with the switch table held here, so a switch added to kSwitches is recognised at
// once but also needs its case in runXcopy.
const DosProgram kXcopyProgram{"XCOPY", runXcopy, kUsage, {kSwitches}};

}  // namespace command
