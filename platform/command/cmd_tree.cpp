// TREE: the folders below a path drawn with CP437 lines (/A with ASCII), /F with the
// files of each.
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/messages.h"
#include "platform/command/path_join.h"
#include "platform/command/switches.h"
#include "platform/command/volume_serial.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"
#include "platform/text/trim.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Graphically displays the directory structure of a drive or path.\n"
    "\n"
    "TREE [drive:][path] [/F] [/A]\n"
    "\n"
    "   /F   Displays the names of the files in each directory.\n"
    "   /A   Uses ASCII instead of extended characters.\n";

// Each piece is four characters wide, like the four blanks used below a last folder, so every
// level is indented by the same amount. Another width in one of them would break the columns.
struct TreeGlyphs {
  std::string branch, last, down;
};
const TreeGlyphs kGraphic = {"\xC3\xC4\xC4\xC4", "\xC0\xC4\xC4\xC4", "\xB3   "};
const TreeGlyphs kAscii = {"+---", "\\---", "|   "};

// Lists either the folders or the other entries, never both. The attribute filter is needed
// because a search with the directory attribute can return plain files as well. A failed search
// gives an empty list, so the caller can't tell it from an empty folder.
std::vector<std::string> namesIn(const std::string& folder, bool folders) {
  std::string dir;
  std::vector<MatchedEntry> entries;
  std::vector<std::string> names;
  if (matchEntries(joinPath(folder, "*.*"), folders ? dos::kDirectory : 0, dir, entries) != dos::Error::None) return names;
  // "." and ".." must go, or drawFolder would walk into the same folder again and up to its
  // parent.
  for (const auto& e : entries)
    if (bool(e.attr & dos::kDirectory) == folders && e.name != "." && e.name != "..") names.push_back(e.name);
  return names;
}

// Without this a spacer line below the files would end in the blanks of its indent.
void outTrimmed(std::string_view line) {
  console::outLine(text::trimRight(line));
}

// The files and folders below `folder`, each line after `indent`; true when a folder was shown.
bool drawFolder(const std::string& folder, const std::string& indent, bool files, const TreeGlyphs& g) {
  // Read before the files are shown, because their indent needs the bar only when folders follow
  // below them.
  std::vector<std::string> subs = namesIn(folder, true);
  if (files) {
    std::vector<std::string> names = namesIn(folder, false);
    std::string lead = indent + (subs.empty() ? "    " : g.down);
    for (const auto& n : names) console::outLine(lead + n);
    if (!names.empty()) outTrimmed(lead);
  }
  for (size_t i = 0; i < subs.size(); ++i) {
    bool lastOne = i + 1 == subs.size();
    console::outLine(indent + (lastOne ? g.last : g.branch) + subs[i]);
    // The child's indent carries a bar while more siblings follow at this level, and blanks after
    // the last one. With /A, folders A (holding B) and C print as "+---A", "|   \---B" and
    // "\---C".
    drawFolder(joinPath(folder, subs[i]), indent + (lastOne ? "    " : g.down), files, g);
  }
  return !subs.empty();
}

enum { kShowFiles, kAsciiLines };
constexpr Switch kSwitches[] = {{"F", kShowFiles}, {"A", kAsciiLines}};

}  // namespace

int runTree(Interpreter&, std::string_view args) {
  bool files = false, ascii = false;
  std::string path;
  ProgramArgs given = parseSwitches(args, kTreeProgram.switches);
  for (const auto& w : given.names) {
    if (!path.empty()) {
      console::outLine(kTooManyParameters + w);
      return 1;
    }
    path = w;
  }
  if (!given.unknown.empty()) {
    console::outLine(kInvalidSwitch + upper(given.unknown));
    return 1;
  }
  for (const auto& s : given.switches) (s.id == kShowFiles ? files : ascii) = true;
  std::string folder;
  uint8_t attr = 0;
  dos::Error e = dos::fullPath(path.empty() ? "." : path, folder);
  // A full path of three characters is a drive root such as "C:\" and keeps its backslash;
  // "C:\WORK\" becomes "C:\WORK".
  if (e == dos::Error::None && folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  if (e == dos::Error::None) e = dos::getAttributes(folder, attr);
  // A path that exists but names a file is refused here like a missing one.
  if (e != dos::Error::None || !(attr & dos::kDirectory)) {
    console::outLine(e == dos::Error::InvalidDrive ? kNoSuchDrive : "Invalid path - " + upper(path));
    return 1;
  }
  console::outLine("Directory PATH listing");
  // The full path starts with its drive letter, which becomes a number from 0: "C:\WORK" gives 2.
  console::outLine("Volume Serial Number is " + volumeSerial(folder[0] - 'A'));
  console::outLine(folder);
  // The result tells about folders alone, so with /F the message can follow a list of files.
  if (!drawFolder(folder, "", files, ascii ? kAscii : kGraphic)) {
    console::out("\r\n");
    console::outLine("No subdirectories exist");
  }
  return 0;
}

const DosProgram kTreeProgram{"TREE", runTree, kUsage, {kSwitches}};

}  // namespace command
