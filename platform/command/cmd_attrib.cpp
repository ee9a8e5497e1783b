// ATTRIB: shows or changes the read-only, archive, system and hidden attributes of files
// (/S also in every folder below).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/messages.h"
#include "platform/command/path_join.h"
#include "platform/command/switches.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays or changes file attributes.\n"
    "\n"
    "ATTRIB [+R | -R] [+A | -A] [+S | -S] [+H | -H] [[drive:][path]filename] [/S]\n"
    "\n"
    "  +   Sets an attribute.\n"
    "  -   Clears an attribute.\n"
    "  R   Read-only file attribute.\n"
    "  A   Archive file attribute.\n"
    "  S   System file attribute.\n"
    "  H   Hidden file attribute.\n"
    "  /S  Processes files in all directories in the specified path.\n";

// The bits to turn on and the bits to turn off. runAttrib keeps the two apart: the last sign given
// for a letter wins, so "+R -R" leaves R in clear only. With neither set, the command shows
// attributes instead of changing them.
struct AttribChange {
  uint8_t set = 0, clear = 0;
  bool any() const { return (set | clear) != 0; }
};

// Expects a capital letter. The 0 for an unknown letter is what runAttrib takes as a bad
// parameter.
uint8_t attributeBit(char letter) {
  switch (letter) {
    case 'R': return dos::kReadOnly;
    case 'A': return dos::kArchive;
    case 'S': return dos::kSystem;
    case 'H': return dos::kHidden;
    default: return 0;
  }
}

// Each letter has a fixed place in a string of fixed length, so the paths printed after it line
// up. An archived, read-only file gets A at index 2 and R at index 8, with blanks between.
std::string attributeColumns(uint8_t attr) {
  std::string s = "             ";
  if (attr & dos::kArchive) s[2] = 'A';
  if (attr & dos::kSystem) s[6] = 'S';
  if (attr & dos::kHidden) s[7] = 'H';
  if (attr & dos::kReadOnly) s[8] = 'R';
  return s;
}

// Shows or changes one entry; false when it could not be changed.
bool applyTo(const std::string& path, uint8_t attr, const AttribChange& change) {
  std::string full = displayPath(path);
  if (!change.any()) {
    console::outLine(attributeColumns(attr) + full);
    return true;
  }
  // Clearing counts as touching: -H goes through on a hidden file, while +R alone is refused. A
  // file that is both system and hidden needs both letters named, and the system message comes
  // first.
  uint8_t touched = change.set | change.clear;
  // DOS leaves a system or hidden file alone unless that attribute is changed too.
  if ((attr & dos::kSystem) && !(touched & dos::kSystem)) {
    console::outLine("Not resetting system file " + full);
    return false;
  }
  if ((attr & dos::kHidden) && !(touched & dos::kHidden)) {
    console::outLine("Not resetting hidden file " + full);
    return false;
  }
  // Bits are added first and then taken away, and all others stay as they were. With DOS's usual
  // values, +R -A on 0x20 gives 0x21 and then 0x01. The mask drops the top two bits of the byte.
  uint8_t wanted = static_cast<uint8_t>(((attr | change.set) & ~change.clear) & 0x3F);
  if (dos::Error e = dos::setAttributes(path, wanted); e != dos::Error::None) {
    console::outLine(errorText(static_cast<int>(e)) + " - " + full);
    return false;
  }
  return true;
}

// The matching files of one folder, then (/S) of the folders below; the number found.
int walk(const std::string& dir, const std::string& name, bool subfolders, const AttribChange& change, bool& failed) {
  // Works through this folder's own matches before going down. A folder without a match is no
  // error, it just adds nothing; the caller reports "not found" only when the whole walk comes to
  // 0.
  int found = 0;
  std::string listDir;
  std::vector<MatchedEntry> entries;
  if (matchEntries(joinPath(dir, name), dos::kHidden | dos::kSystem, listDir, entries) == dos::Error::None) {
    for (const auto& e : entries) {
      // Counted before the change is tried, so a refused file still counts as found. The refusal
      // reaches the exit code through `failed`, and the walk goes on with the next file.
      ++found;
      if (!applyTo(joinPath(dir, e.name), e.attr, change)) failed = true;
    }
  }
  if (!subfolders) return found;
  // Lists again with *.* because a folder to go down into need not match the file pattern: with
  // *.TXT, a folder named DOCS must still be entered.
  if (matchEntries(joinPath(dir, "*.*"), dos::kDirectory | dos::kHidden | dos::kSystem, listDir, entries) !=
      dos::Error::None)
    return found;
  // "." and ".." are left out, since following them would lead back to this folder or its parent
  // without end.
  for (const auto& e : entries)
    if ((e.attr & dos::kDirectory) && e.name != "." && e.name != "..")
      found += walk(joinPath(dir, e.name), name, true, change, failed);
  return found;
}

enum { kSubfolders };
constexpr Switch kSwitches[] = {{"S", kSubfolders}};

}  // namespace

// All words and switches are checked before any file is touched, so a mistake late in the line
// changes nothing. Returns 0 when everything went through, and 1 for a bad parameter, no match or
// a refused change.
int runAttrib(Interpreter&, std::string_view args) {
  AttribChange change;
  std::string spec;
  ProgramArgs given = parseSwitches(args, kAttribProgram.switches);
  for (const auto& w : given.names) {
    std::string u = upper(w);
    if ((u[0] == '+' || u[0] == '-') && u.size() >= 2) {
      // Signs and letters are taken in pairs, so "+R-A" is two changes. "+RA" fails at its A,
      // which has no sign, and "+R-" fails at a sign with no letter after it.
      for (size_t i = 0; i < u.size(); i += 2) {
        uint8_t bit = i + 1 < u.size() && (u[i] == '+' || u[i] == '-') ? attributeBit(u[i + 1]) : 0;
        if (bit == 0) {
          console::outLine(kInvalidParameter + u);
          return 1;
        }
        (u[i] == '+' ? change.set : change.clear) |= bit;
        (u[i] == '+' ? change.clear : change.set) &= static_cast<uint8_t>(~bit);
      }
    } else if (spec.empty()) {
      spec = w;
    } else {
      console::outLine(kTooManyParameters + w);
      return 1;
    }
  }
  if (!given.unknown.empty()) {
    console::outLine(kInvalidSwitch + upper(given.unknown));
    return 1;
  }
  // /S is the only switch in the table, so any known switch means subfolders.
  const bool subfolders = !given.switches.empty();
  // A folder named on its own is the folder, as an entry of its parent.
  if (!spec.empty() && !hasWildcards(spec) && !subfolders) {
    // Only a folder is finished here. A plain file, or a name whose attributes can't be read, goes
    // on to the walk, which also reports a missing one.
    uint8_t attr = 0;
    if (dos::getAttributes(spec, attr) == dos::Error::None && (attr & dos::kDirectory)) {
      std::string full;
      dos::fullPath(spec, full);
      return applyTo(full, attr, change) ? 0 : 1;
    }
  }
  std::string pattern = expandFolderPattern(spec);
  std::string dir, name;
  splitDirectory(pattern, dir, name);
  bool failed = false;
  if (walk(dir, name, subfolders, change, failed) == 0) {
    console::outLine(kFileNotFoundNamed + displayPath(pattern));
    return 1;
  }
  return failed ? 1 : 0;
}

const DosProgram kAttribProgram{"ATTRIB", runAttrib, kUsage, {kSwitches}};

}  // namespace command
