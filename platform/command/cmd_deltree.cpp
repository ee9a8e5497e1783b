// DELTREE: deletes folders with all their files and folders, and files, whatever their
// attributes; asks first unless /Y. A link goes as itself: what it points to stays.
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/console_ask.h"
#include "platform/command/deleted_for_good.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/messages.h"
#include "platform/command/switches.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Deletes a directory and all the subdirectories and files in it.\n"
    "\n"
    "To delete one or more files and directories:\n"
    "DELTREE [/Y] [drive:]path [[drive:]path[...]]\n"
    "\n"
    "  /Y              Suppresses prompting to confirm you want to delete\n"
    "                  the subdirectory.\n"
    "  [drive:]path    Specifies the name of the directory you want to delete.\n"
    "\n"
    "Note: Use DELTREE cautiously. Every file and subdirectory within the\n"
    "specified directory will be deleted.\n";

enum { kYes };
constexpr Switch kSwitches[] = {{"Y", kYes}};

}  // namespace

// Bad switches and a missing name return 1 before anything is touched. After that each name is
// expanded to its matches, and each match is confirmed and deleted as a whole tree.
int runDeltree(Interpreter&, std::string_view args) {
  bool yes = false;
  ProgramArgs given = parseSwitches(args, kDeltreeProgram.switches);
  if (!given.unknown.empty()) {
    console::outLine(kInvalidSwitch + upper(given.unknown));
    return 1;
  }
  // /Y counts for all names, wherever it stands on the line, because the switches are read before
  // the first name is handled.
  for (const auto& s : given.switches)
    if (s.id == kYes) yes = true;
  const std::vector<std::string>& names = given.names;
  if (names.empty()) {
    console::outLine(kRequiredParameterMissing);
    return 1;
  }
  for (const auto& n : names) {
    std::string dir;
    std::vector<MatchedEntry> entries;
    // The three bits let folders, hidden and system entries match as well as plain files. A name
    // whose search fails is passed over without a message, and the next name is tried.
    if (matchEntries(n, dos::kDirectory | dos::kHidden | dos::kSystem, dir, entries) != dos::Error::None) continue;
    for (const auto& e : entries) {
      // A pattern such as "*.*" can match these two entries. Deleting them would mean deleting the
      // folder being searched, or the one above it.
      if (e.name == "." || e.name == "..") continue;
      std::string path = dir + e.name;
      bool folder = e.attr & dos::kDirectory;
      // The question is asked once for each matched entry; what lies inside a folder is not asked
      // about again.
      if (!yes) {
        std::string question = folder ? "Delete directory \"" + upper(path) + "\" and all its subdirectories? [yn] "
                                      : "Delete file \"" + upper(path) + "\"? [yn] ";
        char k = askKey(question, "YN");
        // 0 or 3 (Ctrl-C) ends the command, leaving out the remaining names too; N moves on to the
        // next match.
        if (k == 0 || k == 3) return 0;
        if (k == 'N') continue;
      }
      console::outLine("Deleting " + upper(path) + "...");
      dos::Error r = deleteTreeSaying(path);
      // An error is printed with the path, and the remaining matches are still handled.
      if (r != dos::Error::None) console::outLine(errorText(static_cast<int>(r)) + " - " + upper(path));
    }
  }
  return 0;
}

const DosProgram kDeltreeProgram{"DELTREE", runDeltree, kUsage, {kSwitches}};

}  // namespace command
