// COPY: copies files with their date and time, to a folder or under a new name; joins
// files given with "+" (or a pattern onto one file) into one; COPY CON takes typed text
// up to Ctrl+Z. /A reads a source up to its Ctrl+Z and ends a target with one, /B takes
// whole files; /Y and /-Y (or COPYCMD) decide whether overwriting asks.
#include <cstdio>
#include <optional>

#include "platform/command/commands.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/messages.h"
#include "platform/command/overwrite_choice.h"
#include "platform/command/program_input.h"
#include "platform/command/program_words.h"
#include "platform/command/switches.h"
#include "platform/command/wildcard_name.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Copies one or more files to another location.\n"
    "\n"
    "COPY [/Y|/-Y] [/A | /B] source [/A | /B] [+ source [/A | /B] [+ ...]]\n"
    "     [destination [/A | /B]] [/V]\n"
    "\n"
    "  source       Specifies the file or files to be copied.\n"
    "  /A           Indicates an ASCII text file.\n"
    "  /B           Indicates a binary file.\n"
    "  destination  Specifies the directory and/or filename for the new file(s).\n"
    "  /V           Verifies that new files are written correctly.\n"
    "  /Y           Suppresses prompting to confirm you want to overwrite an\n"
    "               existing destination file.\n"
    "  /-Y          Causes prompting to confirm you want to overwrite an\n"
    "               existing destination file.\n"
    "\n"
    "The switch /Y may be preset in the COPYCMD environment variable.\n"
    "This may be overridden with /-Y on the command line.\n"
    "\n"
    "To append files, specify a single file for destination, but multiple files\n"
    "for source (using wildcards or file1+file2+file3 format).\n";

constexpr char kOntoItself[] = "File cannot be copied onto itself";

void reportCount(int copied) {
  char line[48];
  std::snprintf(line, sizeof line, "%9d file(s) copied", copied);
  console::outLine(line);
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

bool exists(const std::string& path) {
  uint8_t attr = 0;
  return dos::getAttributes(path, attr) == dos::Error::None;
}

bool isConsole(const std::string& name) {
  std::string u = upper(name);
  return u == "CON" || u == "CON:";
}

struct Operand {
  std::string name;
  char mode = 0;  // 'A', 'B', or 0 when no switch said
};

// /A and /B bind to the file before them and to the ones after.
enum { kAscii, kBinary, kVerify, kYes, kNotYes };
constexpr Switch kSwitches[] = {{"A", kAscii}, {"B", kBinary}, {"V", kVerify}, {"Y", kYes}, {"-Y", kNotYes}};

// COPY's words are the program's, and '+' joins sources with or without blanks around it,
// a word of its own; ',' only ends a word ("+,," is DOS's way to touch a file).
std::vector<std::string> copyWords(std::string_view args) {
  std::vector<std::string> parts;
  for (const auto& word : programWords(args)) {
    std::string part;
    for (char c : word) {
      if (c == '+' || c == ',') {
        if (!part.empty()) parts.push_back(part);
        part.clear();
        if (c == '+') parts.emplace_back("+");
      } else {
        part += c;
      }
    }
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// The same host file under both names, through a link too.
bool sameHostFile(const std::string& a, const std::string& b) {
  dos::HostIdentity ia, ib;
  return dos::entryIdentity(a, ia) == dos::Error::None && dos::entryIdentity(b, ib) == dos::Error::None && ia == ib;
}

std::string sameFileKey(const std::string& path) {
  std::string full;
  return dos::fullPath(path, full) == dos::Error::None ? upper(full) : upper(path);
}

// Written beside and put in the target's place once whole: a crash or a full disk leaves
// the old target as it was. `nameFrom`: the file the target's name came from, whose host
// name it keeps.
dos::Error writeWhole(const std::string& path, const std::string& data, const std::string& nameFrom = {}) {
  dos::Handle h = 0;
  std::string beside;
  if (dos::Error e = dos::createBeside(path, beside, h); e != dos::Error::None) return e;
  uint32_t done = 0;
  dos::Error e = dos::write(h, data.data(), static_cast<uint32_t>(data.size()), done);
  if (e == dos::Error::None && done != data.size()) e = dos::Error::DiskFull;
  if (e == dos::Error::None) e = dos::commitFile(h);
  if (dos::Error c = dos::close(h); e == dos::Error::None) e = c;
  if (e == dos::Error::None) e = nameFrom.empty() ? dos::replaceFile(beside, path) : dos::replaceFileAs(beside, path, nameFrom);
  if (e != dos::Error::None) dos::deleteFileForReal(beside);
  return e;
}

std::string asciiPart(std::string data) {
  if (size_t eof = data.find('\x1A'); eof != std::string::npos) data.resize(eof);
  return data;
}

void reportWriteError(dos::Error e) {
  console::outLine(e == dos::Error::PathNotFound || e == dos::Error::InvalidDrive ? kFileCreationError
                                                                         : errorText(static_cast<int>(e)));
}

// Sources joined into one target (the first source itself when none is given).
void concatenate(Interpreter& in, const std::vector<Operand>& sources, const std::optional<Operand>& target,
                 char lastMode, int yes) {
  struct Piece {
    std::string path;
    char mode;
  };
  std::vector<Piece> pieces;
  for (const auto& s : sources) {
    char mode = s.mode ? s.mode : 'A';
    if (!hasWildcards(s.name)) {
      if (exists(s.name)) pieces.push_back({s.name, mode});
      continue;
    }
    std::string dir;
    std::vector<MatchedEntry> entries;
    if (matchEntries(s.name, 0, dir, entries) == dos::Error::None)
      for (const auto& e : entries) pieces.push_back({dir + e.name, mode});
  }
  if (pieces.empty()) {
    console::outLine(kFileNotFoundNamed + upper(sources.front().name));
    reportCount(0);
    return;
  }
  std::string to = target ? target->name : pieces.front().path;
  char targetMode = target && target->mode ? target->mode : lastMode ? lastMode : 'A';
  std::string toKey = sameFileKey(to);
  bool appending = sameFileKey(pieces.front().path) == toKey;
  if (!appending && exists(to)) {
    OverwriteChoice choice = overwriteChoice(in, yes);
    bool stop = false;
    if (!confirmOverwrite(choice, upper(to), stop)) {
      reportCount(0);
      return;
    }
  }
  std::string data;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const auto& p = pieces[i];
    if (i > 0 && sameFileKey(p.path) == toKey) {
      console::outLine("Content of destination lost before copy");
      continue;
    }
    std::string piece;
    if (dos::Error e = readDosFile(p.path, piece); e != dos::Error::None) {
      console::outLine(errorText(static_cast<int>(e)) + " - " + upper(p.path));
      continue;
    }
    console::outLine(upper(p.path));
    data += p.mode == 'A' ? asciiPart(piece) : piece;
  }
  if (targetMode == 'A') data += '\x1A';
  if (dos::Error e = writeWhole(to, data); e != dos::Error::None) {
    reportWriteError(e);
    reportCount(0);
    return;
  }
  reportCount(1);
}

// COPY CON NAME: what is typed up to Ctrl+Z becomes the file.
void copyConsole(Interpreter& in, const std::optional<Operand>& target, int yes) {
  if (!target || isConsole(target->name)) {
    console::outLine(kOntoItself);
    reportCount(0);
    return;
  }
  std::string to = isFolder(target->name) ? target->name + (target->name.ends_with("\\") ? "" : "\\") + "CON" : target->name;
  if (exists(to)) {
    OverwriteChoice choice = overwriteChoice(in, yes);
    bool stop = false;
    if (!confirmOverwrite(choice, upper(to), stop)) {
      reportCount(0);
      return;
    }
  }
  std::string text = readStandardInput();
  text = asciiPart(text);
  if (target->mode == 'A') text += '\x1A';
  if (dos::Error e = writeWhole(to, text); e != dos::Error::None) {
    reportWriteError(e);
    reportCount(0);
    return;
  }
  reportCount(1);
}

}  // namespace

void cmdCopy(Interpreter& in, std::string_view args) {
  std::vector<Operand> sources;
  std::optional<Operand> target;
  Operand* last = nullptr;
  bool joined = false, plusPending = false;
  char mode = 0;
  int yes = 0;
  const ProgramArgs given = parseSwitches(copyWords(args), kCopyCommand.switches);
  // The switches given before the name at `name` (all that are left, past the last name),
  // taken in their place among the names.
  size_t next = 0;
  auto takeSwitchesBefore = [&](size_t name) {
    for (; next < given.switches.size() && given.switches[next].namesBefore <= name; ++next) {
      switch (given.switches[next].id) {
        case kAscii:
        case kBinary:
          mode = given.switches[next].id == kAscii ? 'A' : 'B';
          if (last) last->mode = mode;
          break;
        case kYes: yes = 1; break;
        case kNotYes: yes = -1; break;
        default: break;  // /V: the host checks its own writes
      }
    }
  };
  for (size_t i = 0; i < given.names.size(); ++i) {
    takeSwitchesBefore(i);
    const std::string& t = given.names[i];
    if (t == "+") {
      joined = plusPending = true;
    } else if (sources.empty() || plusPending) {
      sources.push_back({t, mode});
      last = &sources.back();
      plusPending = false;
    } else if (!target) {
      target = Operand{t, mode};
      last = &*target;
    } else {
      console::outLine(kTooManyParameters + t);
      return;
    }
  }
  takeSwitchesBefore(given.names.size());
  if (!given.unknown.empty()) {
    console::outLine(kInvalidSwitch + upper(given.unknown));
    return;
  }
  if (sources.empty()) {
    console::outLine(kRequiredParameterMissing);
    return;
  }
  if (isConsole(sources.front().name) && sources.size() == 1) {
    copyConsole(in, target, yes);
    return;
  }
  // A pattern copied onto one file joins the files it matches, as "+" does.
  bool ontoOneFile = target && !hasWildcards(target->name) && !isFolder(target->name);
  if (joined || (ontoOneFile && hasWildcards(sources.front().name))) {
    concatenate(in, sources, target, mode, yes);
    return;
  }

  const Operand& src = sources.front();
  std::string source = expandFolderPattern(src.name);
  std::string targetName = target ? target->name : std::string();
  char targetMode = target ? target->mode : 0;
  std::string sourceDir;
  std::vector<MatchedEntry> entries;
  if (matchEntries(source, 0, sourceDir, entries) != dos::Error::None) {
    console::outLine(kFileNotFoundNamed + upper(src.name));
    reportCount(0);
    return;
  }
  OverwriteChoice overwrite = overwriteChoice(in, yes);
  bool toFolder = isFolder(targetName);
  bool several = hasWildcards(source);
  int copied = 0;
  for (const auto& entry : entries) {
    std::string from = sourceDir + entry.name;
    std::string to;
    // A name that comes from the source keeps the source's host name; one typed is new.
    dos::TargetName name = dos::TargetName::AsGiven;
    if (toFolder) {
      to = targetName;
      if (!to.empty() && to.back() != '\\' && to.back() != ':') to += '\\';
      to += entry.name;
      name = dos::TargetName::FromSource;
    } else if (hasWildcards(targetName)) {
      std::string dir, pattern;
      splitDirectory(targetName, dir, pattern);
      const std::string made = applyNamePattern(pattern, entry.name);
      to = dir + made;
      if (made == entry.name) name = dos::TargetName::FromSource;
    } else {
      to = targetName;
    }
    std::string fullFrom, fullTo;
    dos::fullPath(from, fullFrom);
    if ((dos::fullPath(to, fullTo) == dos::Error::None && upper(fullFrom) == upper(fullTo)) || sameHostFile(from, to)) {
      console::outLine(kOntoItself);
      continue;
    }
    if (exists(to)) {
      bool stop = false;
      if (!confirmOverwrite(overwrite, upper(to), stop)) {
        if (stop) break;
        continue;
      }
    }
    if (several) console::outLine(upper(from));
    dos::Error e = dos::Error::None;
    if (src.mode == 'A' || targetMode == 'A') {
      std::string data;
      e = readDosFile(from, data);
      if (src.mode == 'A') data = asciiPart(data);
      if (targetMode == 'A') data += '\x1A';
      if (e == dos::Error::None) e = writeWhole(to, data, name == dos::TargetName::FromSource ? from : std::string());
    } else {
      e = dos::copyFile(from, to, name);
    }
    if (e != dos::Error::None) {
      reportWriteError(e);
      break;
    }
    ++copied;
  }
  reportCount(copied);
}

const InternalCommand kCopyCommand{"COPY", cmdCopy, true, kUsage, {kSwitches}};

}  // namespace command
