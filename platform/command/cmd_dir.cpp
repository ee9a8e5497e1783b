// DIR: lists a folder's entries with size, date and time, or only names (/W, /B); /A
// chooses by attributes, /O sorts, /S goes through the folders below, /P pauses, /L
// shows lower case; DIRCMD presets switches.
#include <algorithm>
#include <cstdio>

#include "platform/command/commands.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/interpreter.h"
#include "platform/command/messages.h"
#include "platform/command/path_join.h"
#include "platform/command/switches.h"
#include "platform/command/volume_serial.h"
#include "platform/console/console_key.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"
#include "platform/text/letter_case.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays a list of files and subdirectories in a directory.\n"
    "\n"
    "DIR [drive:][path][filename] [/P] [/W] [/A[[:]attributes]]\n"
    "  [/O[[:]sortorder]] [/S] [/B] [/L]\n"
    "\n"
    "  [drive:][path][filename]\n"
    "              Specifies drive, directory, and/or files to list.\n"
    "  /P          Pauses after each screenful of information.\n"
    "  /W          Uses wide list format.\n"
    "  /A          Displays files with specified attributes.\n"
    "  attributes   D  Directories                R  Read-only files\n"
    "               H  Hidden files               A  Files ready for archiving\n"
    "               S  System files               -  Prefix meaning \"not\"\n"
    "  /O          List by files in sorted order.\n"
    "  sortorder    N  By name (alphabetic)       S  By size (smallest first)\n"
    "               E  By extension (alphabetic)  D  By date & time (earliest first)\n"
    "               G  Group directories first    -  Prefix to reverse order\n"
    "  /S          Displays files in specified directory and all subdirectories.\n"
    "  /B          Uses bare format (no heading information or summary).\n"
    "  /L          Uses lowercase.\n"
    "\n"
    "Switches may be preset in the DIRCMD environment variable.  Override\n"
    "preset switches by prefixing any switch with - (hyphen)--for example, /-W.\n";

constexpr char kDirectoryOf[] = " Directory of ";

// Lines a screen holds before /P pauses.
constexpr int kPageLines = 23;

// A size right-aligned in its column; one past the column keeps a blank in front of it.
std::string sizeColumn(uint64_t n, size_t width) {
  // In a column of 14, a text of 5 characters gets 9 blanks in front. A text of 14 or more gets
  // one blank and pushes the rest of the line to the right.
  std::string text = withCommas(n);
  return std::string(width > text.size() ? width - text.size() : 1, ' ') + text;
}

void splitName(const std::string& name, std::string& base, std::string& ext) {
  base = name;
  ext.clear();
  // Splits at the first dot: "A.B.C" gives "A" and "B.C". The entries "." and ".." stay whole as
  // the base, since a split would leave them with an empty name.
  if (size_t dot = name.find('.'); dot != std::string::npos && name != "." && name != "..") {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
}

std::string entryLine(const MatchedEntry& e) {
  std::string base, ext;
  splitName(e.name, base, ext);
  char line[96];
  // Both forms put the date after 27 columns when the parts fit: 8+1+3+1+14 for a folder,
  // 8+1+3+14+1 for a file. Changing one width means changing the other form as well.
  if (e.attr & dos::kDirectory)
    std::snprintf(line, sizeof line, "%-8s %-3s %-14s%s", base.c_str(), ext.c_str(), "<DIR>",
                  dateTimeText(e.date, e.time, "  ").c_str());
  else
    std::snprintf(line, sizeof line, "%-8s %-3s%s %s", base.c_str(), ext.c_str(),
                  sizeColumn(e.size, 14).c_str(), dateTimeText(e.date, e.time, "  ").c_str());
  return line;
}

struct DirOptions {
  bool wide = false, bare = false, pause = false, subfolders = false, lowerCase = false;
  bool allAttributes = false;
  // An entry is listed when it has all the required bits and none of the excluded ones. By default
  // hidden and system entries are left out.
  uint8_t required = 0, excluded = dos::kHidden | dos::kSystem;
  std::string order;  // letters N E S D G, each maybe after '-'
  // applySwitch only records a bad switch; cmdDir reports it after DIRCMD and the command line
  // have both been read.
  bool bad = false;
  std::string badSwitch;
};

enum { kWide, kBare, kPause, kSubfolders, kLowerCase, kAttributes, kOrder, kOther };
// Each letter takes what follows it ("/WIDE" is /W), and "-" before it turns it off, so that
// the command line overrides DIRCMD; every other switch is taken too, since DIR names the
// last bad one.
constexpr Switch kSwitches[] = {
    {"W", kWide, SwitchValue::Text, kNegatable},        {"B", kBare, SwitchValue::Text, kNegatable},
    {"P", kPause, SwitchValue::Text, kNegatable},       {"S", kSubfolders, SwitchValue::Text, kNegatable},
    {"L", kLowerCase, SwitchValue::Text, kNegatable},   {"A", kAttributes, SwitchValue::Text, kNegatable},
    {"O", kOrder, SwitchValue::Text, kNegatable},       {"", kOther, SwitchValue::Text},
};

// "/A", "/A:HS", "/A-D", "/O", "/O:-S", ...; "/-A" shows all but hidden and system again.
void applySwitch(DirOptions& o, const GivenSwitch& s) {
  const bool off = s.off;
  const std::string rest = upper(s.value);
  auto bad = [&] {
    // A later bad switch overwrites an earlier one, so the word kept is the last.
    o.bad = true;
    o.badSwitch = upper(s.word);
  };
  switch (s.id) {
    case kWide: o.wide = !off; break;
    case kBare: o.bare = !off; break;
    case kPause: o.pause = !off; break;
    case kSubfolders: o.subfolders = !off; break;
    case kLowerCase: o.lowerCase = !off; break;
    case kAttributes:
      // Each /A starts from nothing, so one on the command line replaces the one in DIRCMD instead
      // of adding to it. Plain /A leaves both masks at 0, which lists everything.
      o.required = 0;
      o.excluded = off ? dos::kHidden | dos::kSystem : 0;
      for (size_t i = 0; !off && i < rest.size(); ++i) {
        bool negate = rest[i] == '-';
        // Steps from the "-" to its letter; a "-" at the very end has no letter and is ignored.
        // "H-D" thus requires hidden and excludes directories.
        if (negate && ++i >= rest.size()) break;
        uint8_t bit = rest[i] == 'D' ? dos::kDirectory : rest[i] == 'H' ? dos::kHidden : rest[i] == 'S' ? dos::kSystem
                    : rest[i] == 'R' ? dos::kReadOnly : rest[i] == 'A' ? dos::kArchive : 0;
        if (!bit) {
          bad();
          return;
        }
        (negate ? o.excluded : o.required) |= bit;
      }
      break;
    case kOrder:
      // Plain /O means "GN": folders first, then by name. /-O empties the order, which leaves
      // entries as the search found them.
      o.order = off ? "" : rest.empty() ? "GN" : rest;
      for (char c : o.order)
        if (std::string_view("NESDG-").find(c) == std::string_view::npos) bad();
      break;
    default:
      bad();
  }
}

// Goes through the sort letters from left to right; the first one that tells the entries apart
// decides, and later ones only break ties. With "-SN" and sizes 10 and 20, c is -1, reversed to 1,
// so the entry of 20 comes first.
bool lessBy(const std::string& order, const MatchedEntry& a, const MatchedEntry& b) {
  for (size_t i = 0; i < order.size(); ++i) {
    bool reverse = order[i] == '-';
    if (reverse && ++i >= order.size()) break;
    std::string ba, ea, bb, eb;
    splitName(a.name, ba, ea);
    splitName(b.name, bb, eb);
    int c = 0;
    switch (order[i]) {
      // The extension counts only when the base names are equal; 'E' compares the same two parts
      // the other way round.
      case 'N': c = ba != bb ? (ba < bb ? -1 : 1) : ea != eb ? (ea < eb ? -1 : 1) : 0; break;
      case 'E': c = ea != eb ? (ea < eb ? -1 : 1) : ba != bb ? (ba < bb ? -1 : 1) : 0; break;
      case 'S': c = a.size != b.size ? (a.size < b.size ? -1 : 1) : 0; break;
      case 'D': {
        // The date fills the upper 16 bits, so a time matters only between equal dates: date 6 at
        // time 0 is 393216, above date 5 with the highest time, 393215.
        uint32_t ta = (uint32_t{a.date} << 16) | a.time, tb = (uint32_t{b.date} << 16) | b.time;
        c = ta != tb ? (ta < tb ? -1 : 1) : 0;
        break;
      }
      case 'G': {
        bool da = a.attr & dos::kDirectory, db = b.attr & dos::kDirectory;
        // A folder compares as smaller than a file, so it comes first unless the letter is
        // reversed.
        c = da != db ? (da ? -1 : 1) : 0;
        break;
      }
      default: break;
    }
    if (reverse) c = -c;
    if (c != 0) return c < 0;
  }
  // Equal entries must give false in both directions, as the sort requires a strict order;
  // stable_sort then keeps them in the order found.
  return false;
}

// Prints the listing and counts its lines for /P. Output that should count toward a page must go
// through line(); text sent straight to the console is not counted.
class DirListing {
 public:
  DirListing(Interpreter& in, const DirOptions& o) : in_(in), o_(o) {}

  void line(std::string_view text) {
    console::outLine(text);
    // The 23rd line brings the prompt, and the count starts again from 0. Once stopped is set,
    // further lines are still printed but no longer prompt, so callers must check the flag
    // themselves.
    if (o_.pause && ++lines_ >= kPageLines && !stopped) {
      lines_ = 0;
      console::out(kPressAnyKey);
      auto key = console::readConsoleKey();
      console::out("\r\n");
      // Ctrl-C and Ctrl-Break stop the listing and also set breakRequested in the interpreter. If
      // no key can be read the listing stops too, but no break is requested.
      if (!key || key->code == 0x03 || key->code == input::key::CtrlBreak) {
        stopped = true;
        if (key) in_.breakRequested = true;
      }
    }
  }
  std::string shown(const std::string& name) const { return o_.lowerCase ? text::lower(name) : name; }

  // Set only by line(), and never cleared. listFolder looks at it before each entry and before
  // going into subfolders, cmdDir before the closing summary.
  bool stopped = false;

 private:
  Interpreter& in_;
  // Both references are kept, not copies, so the interpreter and the options must outlive this
  // object; cmdDir keeps the options in a local declared before the listing.
  const DirOptions& o_;
  int lines_ = 0;
};

struct Totals {
  uint64_t bytes = 0;
  int files = 0;
  int folders = 0;  // listed folders that had entries
};

void summaryLine(DirListing& out, const Totals& t) {
  char line[80];
  std::snprintf(line, sizeof line, "%8d file(s)%s bytes", t.files, sizeColumn(t.bytes, 15).c_str());
  out.line(line);
}

// Lists the matching entries of one folder (`folder` its full path); then, with /S, the
// folders below.
void listFolder(DirListing& out, const DirOptions& o, const std::string& folder, const std::string& name,
                Totals& all, bool first = false) {
  // One folder is handled in steps: search, filter, sort, print, add to the totals, then recurse.
  // The same name pattern and the same totals are passed down to each folder below.
  std::string dir;
  std::vector<MatchedEntry> found, entries;
  // Folders, hidden and system entries are always asked for, whatever the options say; the masks
  // are applied in the loop below.
  matchEntries(joinPath(folder, name), dos::kDirectory | dos::kHidden | dos::kSystem, dir, found);
  for (const auto& e : found) {
    if ((e.attr & o.required) != o.required || (e.attr & o.excluded)) continue;
    // /B shows names only, so the two entries that stand for the folder itself and its parent are
    // dropped, even when the masks let them through.
    if (o.bare && (e.name == "." || e.name == "..")) continue;
    entries.push_back(e);
  }
  if (!o.order.empty())
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const MatchedEntry& a, const MatchedEntry& b) { return lessBy(o.order, a, b); });
  Totals here;
  if (!entries.empty() || (first && !o.subfolders)) {
    if (o.subfolders && !o.bare) {
      out.line(kDirectoryOf + out.shown(folder));
      out.line("");
    }
    std::string row;
    int column = 0;
    for (const auto& e : entries) {
      if (out.stopped) return;
      // Folders are listed but add nothing to the file count or the bytes.
      if (!(e.attr & dos::kDirectory)) {
        here.bytes += e.size;
        ++here.files;
      }
      if (o.bare) {
        // With /S the full path is printed, because /B has no heading that would say which folder
        // a name belongs to.
        out.line(out.shown(o.subfolders ? joinPath(folder, e.name) : e.name));
      } else if (o.wide) {
        std::string cell = e.attr & dos::kDirectory ? "[" + out.shown(e.name) + "]" : out.shown(e.name);
        // Brings each cell to exactly 16 characters, padding a short one and cutting a long one.
        // Five cells make a row of 80.
        cell.resize(16, ' ');
        row += cell;
        if (++column == 5) {
          out.line(row);
          row.clear();
          column = 0;
        }
      } else {
        // With /L the finished line is lowered, so "<DIR>" changes along with the name.
        out.line(o.lowerCase ? text::lower(entryLine(e)) : entryLine(e));
      }
    }
    // Prints the last, partly filled row of /W: 7 entries give a row of five in the loop and a row
    // of two here.
    if (!row.empty()) out.line(row);
    // Counted even when the entries are all folders, so that a listing without files still differs
    // from one that found nothing.
    if (!entries.empty()) ++all.folders;
    all.bytes += here.bytes;
    all.files += here.files;
    if (!o.bare && o.subfolders && !entries.empty()) {
      summaryLine(out, here);
      out.line("");
    }
  }
  if (!o.subfolders || out.stopped) return;
  std::vector<MatchedEntry> subs;
  // Searches with "*.*" instead of the given pattern, so that DIR *.TXT /S also enters folders
  // whose names don't match. The attribute masks are not applied either: a hidden folder is
  // entered though it isn't listed itself.
  if (matchEntries(joinPath(folder, "*.*"), dos::kDirectory | dos::kHidden | dos::kSystem, dir, subs) !=
      dos::Error::None)
    return;
  for (const auto& s : subs)
    if ((s.attr & dos::kDirectory) && s.name != "." && s.name != "..")
      listFolder(out, o, joinPath(folder, s.name), name, all);
}

}  // namespace

void cmdDir(Interpreter& in, std::string_view args) {
  DirOptions o;
  std::string pattern;
  // A DIRCMD that isn't set is parsed as an empty line.
  const std::string preset = dos::getEnv("DIRCMD").value_or("");
  // DIRCMD is applied before the command line to the same options, so the later switch wins. A
  // pattern in DIRCMD is replaced by one on the command line, and of several names in one text the
  // last counts.
  for (const ProgramArgs& given : {parseSwitches(preset, kDirCommand.switches), parseSwitches(args, kDirCommand.switches)}) {
    for (const auto& s : given.switches) applySwitch(o, s);
    if (!given.names.empty()) pattern = given.names.back();
  }
  if (o.bad) {
    console::outLine(kInvalidSwitch + o.badSwitch);
    return;
  }
  pattern = expandFolderPattern(pattern);
  {
    std::string dir, name;
    splitDirectory(pattern, dir, name);
    // Only the part after the folder is searched for a dot, so one in a folder's name doesn't
    // count: README becomes README.*. The pattern is split again below because it may have changed
    // here.
    if (name.find('.') == std::string::npos) pattern += ".*";  // DIR NAME means NAME.*
  }
  std::string dir, name;
  splitDirectory(pattern, dir, name);
  std::string folder;
  // A pattern without a folder part lists the current folder.
  std::string folderPath = dir.empty() ? "." : dir;
  if (dos::Error e = dos::fullPath(folderPath, folder); e != dos::Error::None) {
    // An invalid drive keeps its own message; other failures are shown as a path that wasn't
    // found.
    console::outLine(errorText(static_cast<int>(e == dos::Error::InvalidDrive ? e : dos::Error::PathNotFound)));
    return;
  }
  // "C:\DOS\" loses its last backslash, while a root such as "C:\" is three characters long and
  // keeps it.
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  DirListing listing(in, o);
  if (!o.bare) {
    console::out("\r\n");
    listing.line(volumeLine(folder[0]));
    // Drives are numbered from 0 for A, so "C:\DOS" gives 'C' - 'A' = 2. This needs the full path
    // to start with a capital drive letter.
    listing.line(volumeSerialLine(folder[0] - 'A'));
    // With /S each folder's block opens with its own " Directory of" after a blank line.
    if (o.subfolders) listing.line("");
    else {
      listing.line(kDirectoryOf + listing.shown(folder));
      listing.line("");
    }
  }
  std::vector<MatchedEntry> probe;
  std::string probeDir;
  // A trial search made only for its error, since listFolder doesn't report one. Finding nothing
  // is let through: this search doesn't ask for hidden or system entries, which the listing may
  // still show.
  dos::Error e = matchEntries(pattern, dos::kDirectory, probeDir, probe);
  if (e != dos::Error::None && e != dos::Error::FileNotFound && e != dos::Error::NoMoreFiles) {
    console::outLine(errorText(static_cast<int>(e)));
    return;
  }
  Totals all;
  listFolder(listing, o, folder, name, all, true);
  if (all.folders == 0 && all.files == 0) {
    if (!o.bare || o.subfolders) console::outLine(kFileNotFound);
    return;
  }
  if (o.bare || listing.stopped) return;
  if (o.subfolders) listing.line("Total files listed:");
  summaryLine(listing, all);
  // Starts at 0 because the result of freeSpace64 isn't checked; if the call writes nothing, 0 is
  // printed.
  uint64_t freeBytes = 0;
  dos::freeSpace64(folder[0] - 'A', freeBytes);
  char line[80];
  // The width of 31 lines this number up with the summary above: 8 for the count, 8 for " file(s)"
  // and 15 for the bytes.
  std::snprintf(line, sizeof line, "%s bytes free", sizeColumn(freeBytes, 31).c_str());
  listing.line(line);
}

const InternalCommand kDirCommand{"DIR", cmdDir, true, kUsage, {kSwitches}};

}  // namespace command
