// FC: compares two files line by line (/C without case, /W with blanks squeezed, /N with
// line numbers, /A only the first and last line of each difference) or byte by byte
// (/B, and for programs). Errorlevel 0 the same, 1 different, 2 when a file could not
// be read.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/program_input.h"
#include "platform/command/program_words.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

constexpr char kNoDifferences[] = "FC: no differences encountered";
constexpr int kSame = 0, kDifferent = 1, kFailed = 2;
// Beyond this many line pairs the comparison gives up, as FC's own buffer does.
constexpr size_t kMostLinePairs = 4u * 1024 * 1024;

struct FcOptions {
  bool binary = false, ignoreCase = false, squeeze = false, numbers = false, abbreviate = false;
};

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
    outLine(line);
    differ = true;
  }
  if (a.size() != b.size()) {
    outLine("FC: " + (a.size() > b.size() ? nameA + " longer than " + nameB : nameB + " longer than " + nameA));
    differ = true;
  }
  if (!differ) outLine(kNoDifferences);
  out("\r\n");
  return differ ? kDifferent : kSame;
}

void showBlock(const std::string& name, const std::vector<std::string>& lines, size_t from, size_t to,
               const FcOptions& o) {
  outLine("***** " + name);
  auto show = [&](size_t i) {
    if (!o.numbers) {
      outLine(lines[i]);
      return;
    }
    char number[32];
    std::snprintf(number, sizeof number, "%5zu:  ", i + 1);
    outLine(number + lines[i]);
  };
  if (o.abbreviate && to - from > 2) {
    show(from);
    outLine("...");
    show(to - 1);
    return;
  }
  for (size_t i = from; i < to; ++i) show(i);
}

int compareText(const std::string& nameA, const std::string& a, const std::string& nameB, const std::string& b,
                const FcOptions& o) {
  std::vector<std::string> la = textLines(a), lb = textLines(b);
  std::vector<std::string> ca, cb;
  for (const auto& l : la) ca.push_back(comparable(l, o));
  for (const auto& l : lb) cb.push_back(comparable(l, o));
  size_t n = ca.size(), m = cb.size();
  if ((n + 1) * (m + 1) > kMostLinePairs) {
    outLine("Resync failed.  Files are too different.");
    return kDifferent;
  }
  // Longest common subsequence, from the ends.
  std::vector<std::vector<uint32_t>> lcs(n + 1, std::vector<uint32_t>(m + 1, 0));
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      lcs[i][j] = ca[i] == cb[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
  bool differ = false;
  size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && ca[i] == cb[j]) {
      ++i, ++j;
      continue;
    }
    size_t si = i, sj = j;
    while ((i < n || j < m) && !(i < n && j < m && ca[i] == cb[j])) {
      if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j]))
        ++j;
      else
        ++i;
    }
    differ = true;
    // Each side with the matching line before and after the difference, as FC shows it.
    size_t fromA = si > 0 ? si - 1 : si, fromB = sj > 0 ? sj - 1 : sj;
    size_t toA = std::min(i + 1, n), toB = std::min(j + 1, m);
    showBlock(nameA, la, fromA, toA, o);
    showBlock(nameB, lb, fromB, toB, o);
    outLine("*****");
    out("\r\n");
  }
  if (!differ) {
    outLine(kNoDifferences);
    out("\r\n");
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
  std::vector<std::string> names;
  for (const auto& w : programWords(args)) {
    std::string u = upper(w);
    if (!isSwitch(w)) names.push_back(w);
    else if (u == "/B") o.binary = true;
    else if (u == "/C") o.ignoreCase = true;
    else if (u == "/W") o.squeeze = true;
    else if (u == "/N") o.numbers = true;
    else if (u == "/A") o.abbreviate = true;
    else if (u == "/L") text = true;
    else if (u == "/T" || (u.starts_with("/LB") && u.size() > 3) ||
             (u.size() > 1 && u.find_first_not_of("0123456789", 1) == std::string::npos))
      continue;  // tabs are compared as they are; the resync sizes need no limit here
    else {
      outLine("FC: Invalid switch");
      return kFailed;
    }
  }
  if (names.size() != 2) {
    outLine("FC: Insufficient number of file specifications");
    return kFailed;
  }
  std::string a, b;
  for (size_t k = 0; k < 2; ++k) {
    if (readDosFile(names[k], k == 0 ? a : b) != dos::Error::None) {
      outLine("FC: cannot open " + upper(names[k]) + " - No such file or directory");
      return kFailed;
    }
  }
  std::string nameA = upper(names[0]), nameB = upper(names[1]);
  outLine("Comparing files " + nameA + " and " + nameB);
  if (o.binary || (!text && (looksBinary(nameA) || looksBinary(nameB)))) return compareBinary(nameA, a, nameB, b);
  return compareText(nameA, a, nameB, b, o);
}

}  // namespace command
