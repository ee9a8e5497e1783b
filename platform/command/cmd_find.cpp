// FIND: the lines of files or standard input that contain a string (/V those that do
// not), counted (/C), numbered (/N), ignoring case (/I). Errorlevel 0 when a line was
// found, 1 when none, 2 after an error.
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/messages.h"
#include "platform/command/program_input.h"
#include "platform/command/program_words.h"
#include "platform/command/switches.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Searches for a text string in a file or files.\n"
    "\n"
    "FIND [/V] [/C] [/N] [/I] \"string\" [[drive:][path]filename[ ...]]\n"
    "\n"
    "  /V        Displays all lines NOT containing the specified string.\n"
    "  /C        Displays only the count of lines containing the string.\n"
    "  /N        Displays line numbers with the displayed lines.\n"
    "  /I        Ignores the case of characters when searching for the string.\n"
    "  \"string\"  Specifies the text string to find.\n"
    "  [drive:][path]filename\n"
    "            Specifies a file or files to search.\n"
    "\n"
    "If a pathname is not specified, FIND searches the text typed at the prompt\n"
    "or piped from another command.\n";

constexpr char kBadFormat[] = "FIND: Parameter format not correct";
// The leading line break sets each file's block apart by a blank line, in listings and in /C
// counts alike.
constexpr char kFileHeader[] = "\r\n---------- ";

enum { kInvert, kCount, kNumbers, kIgnoreCase };
constexpr Switch kSwitches[] = {{"V", kInvert}, {"C", kCount}, {"N", kNumbers}, {"I", kIgnoreCase}};

// `text` holds the search string as it is matched: outer quotes gone and doubled quotes made
// single.
struct FindOptions {
  bool invert = false, count = false, numbers = false, ignoreCase = false;
  std::string text;
};

// Gives back an unchanged copy when case counts, so searchText can pass both the string and each
// line through it without asking. The cast to uint8_t keeps characters above 127 from turning
// negative.
std::string folded(std::string_view s, bool ignoreCase) {
  std::string r(s);
  if (ignoreCase)
    for (auto& c : r) c = static_cast<char>(dos::upperCase(static_cast<uint8_t>(c)));
  return r;
}

// The lines of one text that FIND selects, shown or counted; the number selected.
size_t searchText(std::string_view text, const FindOptions& o, const std::string& header) {
  // Folded once, before the loop. Lines are folded only for the test, so the output keeps its own
  // case.
  std::string wanted = folded(o.text, o.ignoreCase);
  size_t selected = 0, number = 0;
  // Shown before any line is tested, so a file without a match still gets its name. An empty
  // header means standard input, which has none; with /C the name goes on the count line instead.
  if (!header.empty() && !o.count) console::outLine(kFileHeader + header);
  for (const auto& line : textLines(text)) {
    // Counts lines that are not selected too, so /N gives the line's place in the text, starting
    // at 1.
    ++number;
    bool has = folded(line, o.ignoreCase).find(wanted) != std::string::npos;
    // Skips a line without the string normally, and a line with it under /V. An empty string is
    // found in every line, so "" selects all lines, and none with /V.
    if (has == o.invert) continue;
    ++selected;
    if (o.count) continue;
    console::outLine(o.numbers ? "[" + std::to_string(number) + "]" + line : line);
  }
  if (o.count) console::outLine(header.empty() ? std::to_string(selected) : kFileHeader + header + ": " + std::to_string(selected));
  return selected;
}

}  // namespace

int runFind(Interpreter&, std::string_view args) {
  const ProgramArgs given = parseSwitches(args, kFindProgram.switches);
  if (!given.unknown.empty()) {
    console::outLine("FIND: Invalid switch");
    return 2;
  }
  FindOptions o;
  for (const auto& s : given.switches) {
    switch (s.id) {
      case kInvert: o.invert = true; break;
      case kCount: o.count = true; break;
      case kNumbers: o.numbers = true; break;
      case kIgnoreCase: o.ignoreCase = true; break;
    }
  }
  const std::string quoted = given.names.empty() ? std::string() : given.names.front();
  // The size test must stay: a lone quote is both first and last character and would otherwise
  // pass as an empty string.
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
    console::outLine(kBadFormat);
    return 2;
  }
  // "" inside the quotes stands for one quote.
  const std::string inner = quoted.substr(1, quoted.size() - 2);
  // The first quote of a pair is copied and the second stepped over: say ""hi"" becomes say "hi".
  // A quote without a twin is copied as it is.
  for (size_t i = 0; i < inner.size(); ++i) {
    o.text += inner[i];
    if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
  }
  std::vector<std::string> files;
  for (size_t i = 1; i < given.names.size(); ++i)
    if (!isSwitch(given.names[i])) files.push_back(given.names[i]);  // switches after the string: ignored, as DOS does
  // An empty header makes searchText leave out the file heading and print a bare count.
  if (files.empty()) return searchText(readStandardInput(), o, "") > 0 ? 0 : 1;

  size_t selected = 0;
  bool failed = false;
  for (const auto& file : files) {
    std::vector<std::string> names;
    if (hasWildcards(file)) {
      std::string dir;
      std::vector<MatchedEntry> entries;
      // Matches carry no folder, so `dir` goes in front of each. A failed search leaves `names`
      // empty and ends in the "not found" message below.
      if (matchEntries(file, 0, dir, entries) == dos::Error::None)
        for (const auto& e : entries) names.push_back(dir + e.name);
    } else {
      names.push_back(file);
    }
    if (names.empty()) {
      console::outLine(kFileNotFoundNamed + upper(file));
      failed = true;
    }
    // A file that can't be read is reported and the loop goes on, so the remaining files are still
    // searched.
    for (const auto& name : names) {
      std::string text;
      dos::Error e = readDosFile(name, text);
      if (e == dos::Error::FileNotFound || e == dos::Error::PathNotFound) {
        console::outLine(kFileNotFoundNamed + upper(name));
        failed = true;
      } else if (e != dos::Error::None) {
        console::outLine("FIND: " + errorText(static_cast<int>(e)) + " - " + upper(name));
        failed = true;
      } else {
        selected += searchText(text, o, upper(name));
      }
    }
  }
  // An error outranks matches: three lines found in one file and a second file missing still give
  // 2.
  if (failed) return 2;
  return selected > 0 ? 0 : 1;
}

// Its switches come before the string; the words after it are files.
const DosProgram kFindProgram{"FIND", runFind, kUsage, {kSwitches, true}};

}  // namespace command
