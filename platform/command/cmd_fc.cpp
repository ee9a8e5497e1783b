// FC: compares two files line by line (/C without case, /W with blanks squeezed, /N with
// line numbers, /A only the first and last line of each difference, /T tabs kept rather
// than expanded, /LBn and /nnnn for how it finds its step again) or byte by byte (/B,
// and for programs). Errorlevel 0 the same, 1 different, 2 when a file could not be read.
#include <algorithm>
#include <cstdio>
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
    "Compares two files or sets of files and displays the differences between\n"
    "them.\n"
    "\n"
    "FC [/A] [/C] [/L] [/LBn] [/N] [/T] [/W] [/nnnn] [drive1:][path1]filename1\n"
    "  [drive2:][path2]filename2\n"
    "FC /B [drive1:][path1]filename1 [drive2:][path2]filename2\n"
    "\n"
    "  /A     Displays only first and last lines for each set of differences.\n"
    "  /B     Performs a binary comparison.\n"
    "  /C     Disregards the case of letters.\n"
    "  /L     Compares files as ASCII text.\n"
    "  /LBn   Sets the maximum consecutive mismatches to the specified number of\n"
    "         lines.\n"
    "  /N     Displays the line numbers on an ASCII comparison.\n"
    "  /T     Does not expand tabs to spaces.\n"
    "  /W     Compresses white space (tabs and spaces) for comparison.\n"
    "  /nnnn  Specifies the number of consecutive lines that must match after a\n"
    "         mismatch.\n";

constexpr char kNoDifferences[] = "FC: no differences encountered";
constexpr char kFcInvalidSwitch[] = "FC: Invalid switch";
constexpr int kSame = 0, kDifferent = 1, kFailed = 2;
constexpr size_t kTabStop = 8;

enum { kBinary, kIgnoreCase, kSqueeze, kNumbers, kAbbreviate, kText, kKeepTabs, kMostMismatches, kResyncLines };
constexpr Switch kSwitches[] = {
    {"B", kBinary},         {"C", kIgnoreCase},
    {"W", kSqueeze},        {"N", kNumbers},
    {"A", kAbbreviate},     {"L", kText},
    {"T", kKeepTabs},       {"LB", kMostMismatches, SwitchValue::Number},
    {"", kResyncLines, SwitchValue::Number},
};

struct FcOptions {
  bool binary = false, ignoreCase = false, squeeze = false, numbers = false, abbreviate = false;
  bool keepTabs = false;
  size_t mostMismatches = 100;  // /LBn: the most lines one difference may span in a file
  size_t resyncLines = 2;       // /nnnn: lines that must match again to end a difference
};

std::string expandTabs(const std::string& line) {
  std::string r;
  for (char c : line) {
    if (c != '\t') {
      r += c;
      continue;
    }
    r.append(kTabStop - r.size() % kTabStop, ' ');
  }
  return r;
}

std::string comparable(const std::string& line, const FcOptions& o) {
  std::string r;
  bool blank = false;
  for (char c : line) {
    if (o.squeeze && (c == ' ' || c == '\t')) {
      blank = true;
      continue;
    }
    if (blank && !r.empty()) r += ' ';
    blank = false;
    r += o.ignoreCase ? static_cast<char>(dos::upperCase(static_cast<uint8_t>(c))) : c;
  }
  return r;
}

int compareBinary(const std::string& nameA, const std::string& a, const std::string& nameB, const std::string& b) {
  bool differ = false;
  size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    char line[48];
    std::snprintf(line, sizeof line, "%08zX: %02X %02X", i, static_cast<uint8_t>(a[i]), static_cast<uint8_t>(b[i]));
    console::outLine(line);
    differ = true;
  }
  if (a.size() != b.size()) {
    console::outLine("FC: " + (a.size() > b.size() ? nameA + " longer than " + nameB : nameB + " longer than " + nameA));
    differ = true;
  }
  if (!differ) console::outLine(kNoDifferences);
  console::out("\r\n");
  return differ ? kDifferent : kSame;
}

void showBlock(const std::string& name, const std::vector<std::string>& lines, size_t from, size_t to,
               const FcOptions& o) {
  console::outLine("***** " + name);
  auto show = [&](size_t i) {
    if (!o.numbers) {
      console::outLine(lines[i]);
      return;
    }
    char number[32];
    std::snprintf(number, sizeof number, "%5zu:  ", i + 1);
    console::outLine(number + lines[i]);
  };
  if (o.abbreviate && to - from > 2) {
    show(from);
    console::outLine("...");
    show(to - 1);
    return;
  }
  for (size_t i = from; i < to; ++i) show(i);
}

// The files are in step again at lines i and j when the next `count` lines match, or
// those left match and both files end together.
bool inStep(const std::vector<std::string>& a, size_t i, const std::vector<std::string>& b, size_t j, size_t count) {
  for (size_t k = 0; k < count; ++k, ++i, ++j) {
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i] != b[j]) return false;
  }
  return true;
}

int compareText(const std::string& nameA, const std::string& a, const std::string& nameB, const std::string& b,
                const FcOptions& o) {
  std::vector<std::string> la = textLines(a), lb = textLines(b);
  if (!o.keepTabs) {
    for (auto& l : la) l = expandTabs(l);
    for (auto& l : lb) l = expandTabs(l);
  }
  std::vector<std::string> ca, cb;
  for (const auto& l : la) ca.push_back(comparable(l, o));
  for (const auto& l : lb) cb.push_back(comparable(l, o));
  const size_t n = ca.size(), m = cb.size(), most = o.mostMismatches;
  bool differ = false;
  size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && ca[i] == cb[j]) {
      ++i, ++j;
      continue;
    }
    // The nearest place where both files are in step again, skipping at most `most`
    // lines in each: fewest skipped lines first, then fewest of the first file's.
    bool found = false;
    size_t skipA = 0, skipB = 0;
    const size_t mostA = std::min(most, n - i), mostB = std::min(most, m - j);
    for (size_t d = 1; !found && d <= mostA + mostB; ++d)
      for (size_t x = d > mostB ? d - mostB : 0; !found && x <= std::min(d, mostA); ++x) {
        size_t y = d - x;
        if (inStep(ca, i + x, cb, j + y, o.resyncLines)) {
          found = true;
          skipA = x;
          skipB = y;
        }
      }
    if (!found) {
      console::outLine("Resync failed.  Files are too different.");
      return kDifferent;
    }
    differ = true;
    // Each side with the matching line before and after the difference, as FC shows it.
    size_t fromA = i > 0 ? i - 1 : i, fromB = j > 0 ? j - 1 : j;
    i += skipA;
    j += skipB;
    showBlock(nameA, la, fromA, std::min(i + 1, n), o);
    showBlock(nameB, lb, fromB, std::min(j + 1, m), o);
    console::outLine("*****");
    console::out("\r\n");
  }
  if (!differ) {
    console::outLine(kNoDifferences);
    console::out("\r\n");
  }
  return differ ? kDifferent : kSame;
}

bool looksBinary(const std::string& name) {
  std::string u = upper(name);
  for (const char* ext : {".EXE", ".COM", ".SYS", ".OBJ", ".LIB", ".BIN"})
    if (u.ends_with(ext)) return true;
  return false;
}

}  // namespace

int runFc(Interpreter&, std::string_view args) {
  FcOptions o;
  bool text = false;
  ProgramArgs given = parseSwitches(args, kFcProgram.switches);
  if (!given.unknown.empty()) {
    console::outLine(kFcInvalidSwitch);
    return kFailed;
  }
  for (const auto& s : given.switches) {
    switch (s.id) {
      case kBinary: o.binary = true; break;
      case kIgnoreCase: o.ignoreCase = true; break;
      case kSqueeze: o.squeeze = true; break;
      case kNumbers: o.numbers = true; break;
      case kAbbreviate: o.abbreviate = true; break;
      case kText: text = true; break;
      case kKeepTabs: o.keepTabs = true; break;
      case kMostMismatches:
      case kResyncLines: {
        size_t n = s.value.size() <= 5 ? std::stoul(s.value) : 0;
        if (n == 0) {
          console::outLine(kFcInvalidSwitch);
          return kFailed;
        }
        (s.id == kMostMismatches ? o.mostMismatches : o.resyncLines) = n;
        break;
      }
    }
  }
  const std::vector<std::string>& names = given.names;
  if (names.size() != 2) {
    console::outLine("FC: Insufficient number of file specifications");
    return kFailed;
  }
  std::string a, b;
  for (size_t k = 0; k < 2; ++k) {
    if (readDosFile(names[k], k == 0 ? a : b) != dos::Error::None) {
      console::outLine("FC: cannot open " + upper(names[k]) + " - No such file or directory");
      return kFailed;
    }
  }
  std::string nameA = upper(names[0]), nameB = upper(names[1]);
  console::outLine("Comparing files " + nameA + " and " + nameB);
  if (o.binary || (!text && (looksBinary(nameA) || looksBinary(nameB)))) return compareBinary(nameA, a, nameB, b);
  return compareText(nameA, a, nameB, b, o);
}

const DosProgram kFcProgram{"FC", runFc, kUsage, {kSwitches}};

}  // namespace command
