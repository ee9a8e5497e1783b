// SORT: the lines of a file or standard input in order, without regard to case; /R the
// other way round, /+n from column n on.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/program_input.h"
#include "platform/command/switches.h"
#include "platform/console/console_out.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Sorts input and writes results to the screen, a file, or another device.\n"
    "\n"
    "SORT [/R] [/+n] [[drive1:][path1]filename1] [> [drive2:][path2]filename2]\n"
    "[command |] SORT [/R] [/+n] [> [drive2:][path2]filename2]\n"
    "\n"
    "  /R                         Reverses the sort order; that is, sorts Z to A,\n"
    "                             then 9 to 0.\n"
    "  /+n                        Sorts the file according to characters in\n"
    "                             column n.\n"
    "  [drive1:][path1]filename1  Specifies file(s) to be sorted.\n"
    "  [drive2:][path2]filename2  Specifies a file where the sorted input is to be\n"
    "                             stored.\n"
    "  command                    Specifies a command whose output is to be sorted.\n";

// The part of the line from the zero-based column on, in upper case so that "b" and "B" compare
// equal. With column 2 "abcd" gives "CD"; a line that ends before the column gives an empty key,
// which sorts ahead of the others.
std::string sortKey(const std::string& line, size_t column) {
  std::string key = column < line.size() ? line.substr(column) : std::string();
  // The cast to uint8_t keeps bytes above 0x7F from going negative where char is signed.
  for (auto& c : key) c = static_cast<char>(dos::upperCase(static_cast<uint8_t>(c)));
  return key;
}

enum { kReverse, kColumn };
constexpr Switch kSwitches[] = {{"R", kReverse}, {"+", kColumn, SwitchValue::Number}};

}  // namespace

int runSort(Interpreter&, std::string_view args) {
  bool reverse = false;
  size_t column = 0;
  std::string file;
  ProgramArgs given = parseSwitches(args, kSortProgram.switches);
  for (const auto& w : given.names) {
    if (!file.empty()) {
      console::outLine("SORT: Too many parameters");
      return 1;
    }
    file = w;
  }
  if (!given.unknown.empty()) {
    console::outLine("SORT: Invalid switch - " + upper(given.unknown));
    return 1;
  }
  for (const auto& s : given.switches) {
    if (s.id == kReverse) {
      reverse = true;
      continue;
    }
    // Six characters at most reach stoul, so a long row of digits can't overflow it.
    size_t n = std::stoul(s.value.substr(0, 6));
    // Columns count from 1 for the user and from 0 here: /+3 becomes 2, and /+0 means the same as
    // /+1.
    column = n > 0 ? n - 1 : 0;
  }
  std::string text;
  if (file.empty()) {
    text = readStandardInput();
  } else if (dos::Error e = readDosFile(file, text); e != dos::Error::None) {
    console::outLine(e == dos::Error::FileNotFound || e == dos::Error::PathNotFound ? "SORT: File not found - " + upper(file)
                                                                           : "SORT: " + errorText(static_cast<int>(e)));
    return 1;
  }
  std::vector<std::string> lines = textLines(text);
  // Each key carries the index of its line, so the lines can be printed unchanged although the
  // keys are cut and in upper case.
  std::vector<std::pair<std::string, size_t>> keyed;
  for (size_t i = 0; i < lines.size(); ++i) keyed.emplace_back(sortKey(lines[i], column), i);
  // Lines with equal keys stay in input order, also with /R: the comparison swaps its operands
  // instead of the finished list being turned round. With "b", "A", "B" the result is A, b, B, and
  // with /R it is b, B, A.
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    return reverse ? b.first < a.first : a.first < b.first;
  });
  for (const auto& [key, i] : keyed) console::outLine(lines[i]);
  return 0;
}

const DosProgram kSortProgram{"SORT", runSort, kUsage, {kSwitches}};

}  // namespace command
