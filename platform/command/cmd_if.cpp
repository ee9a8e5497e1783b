// IF [NOT] ERRORLEVEL n / EXIST file / text1==text2, then a command.
#include <cctype>

#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/interpreter.h"
#include "platform/command/messages.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Performs conditional processing in batch programs.\n"
    "\n"
    "IF [NOT] ERRORLEVEL number command\n"
    "IF [NOT] string1==string2 command\n"
    "IF [NOT] EXIST filename command\n"
    "\n"
    "  NOT               Specifies that the command interpreter should carry out\n"
    "                    the command only if the condition is false.\n"
    "  ERRORLEVEL number Specifies a true condition if the last program run returned\n"
    "                    an exit code equal to or greater than the number specified.\n"
    "  command           Specifies the command to carry out if the condition is\n"
    "                    met.\n"
    "  string1==string2  Specifies a true condition if the specified text strings\n"
    "                    match.\n"
    "  EXIST filename    Specifies a true condition if the specified filename\n"
    "                    exists.\n";

// Blanks, ',', ';' and '=' separate the words of IF as they separate parameters.
bool isDelimiter(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '='; }

std::string_view skipDelimiters(std::string_view s) {
  while (!s.empty() && isDelimiter(s.front())) s.remove_prefix(1);
  return s;
}

// The next word and what follows it; quotes keep delimiters inside a word.
std::string_view nextWord(std::string_view& s) {
  // Moves the caller's view past the word but leaves the delimiter behind it in place, which
  // splitComparison needs to see the "==". From "a b"==c it takes "a b", quotes included, and
  // leaves ==c. An unclosed quote takes the rest of the line.
  s = skipDelimiters(s);
  size_t i = 0;
  bool quoted = false;
  while (i < s.size() && (quoted || !isDelimiter(s[i]))) {
    if (s[i] == '"') quoted = !quoted;
    ++i;
  }
  std::string_view w = s.substr(0, i);
  s.remove_prefix(i);
  return w;
}

// "dir\NUL" is true for an existing folder, the way DOS finds its NUL device anywhere.
bool existsNulDevice(const std::string& pattern) {
  std::string dir, name;
  splitDirectory(pattern, dir, name);
  // Cut at the first dot, so NUL.TXT counts as NUL as well.
  std::string base = upper(name.substr(0, name.find('.')));
  if (base != "NUL") return false;
  if (dir.empty()) return true;
  uint8_t attr = 0;
  std::string folder = dir;
  if (folder.size() > 1 && folder.back() == '\\' && folder[folder.size() - 2] != ':') folder.pop_back();
  // A bare drive such as C: becomes C:. to name its current folder.
  if (folder.size() == 2 && folder[1] == ':') folder += '.';
  return dos::getAttributes(folder, attr) == dos::Error::None && (attr & dos::kDirectory);
}

bool fileExists(const std::string& pattern) {
  if (existsNulDevice(pattern)) return true;
  dos::FindData fd;
  // The search asks for hidden and system files too, but not for folders.
  return dos::findFirst(pattern, dos::kHidden | dos::kSystem, fd) == dos::Error::None;
}

// Splits "s1==s2 rest" (blanks, ',' and ';' allowed around ==); false on a malformed
// comparison.
bool splitComparison(std::string_view& s, std::string& left, std::string& right) {
  // An empty left side fails here: in "==x dir" the signs are skipped as delimiters, x becomes the
  // left word and no "==" follows it.
  std::string_view l = nextWord(s);
  while (!s.empty() && s.front() != '=' && isDelimiter(s.front())) s.remove_prefix(1);
  if (l.empty() || !s.starts_with("==")) return false;
  s.remove_prefix(2);
  left = std::string(l);
  // On return `s` starts right after the second text, where cmdIf looks for the command.
  right = std::string(nextWord(s));
  return !right.empty();
}

}  // namespace

void cmdIf(Interpreter& in, std::string_view args) {
  std::string_view rest = args;
  bool negate = false;
  // `probe` reads ahead while `rest` stays before the word, because a word that is no keyword is
  // the left side of a comparison and must be read again by splitComparison.
  std::string_view probe = rest;
  std::string_view word = nextWord(probe);
  if (equalsNoCase(word, "NOT")) {
    negate = true;
    rest = probe;
    probe = rest;
    word = nextWord(probe);
  }
  bool result = false;
  if (equalsNoCase(word, "ERRORLEVEL")) {
    std::string_view number = nextWord(probe);
    // Three digits at most keep `n` at 999 or below, so the sum can't overflow.
    if (number.empty() || number.size() > 3) {
      outLine(kSyntaxError);
      return;
    }
    int n = 0;
    for (char c : number) {
      if (!std::isdigit(static_cast<unsigned char>(c))) {
        outLine(kSyntaxError);
        return;
      }
      n = n * 10 + (c - '0');
    }
    // True from n upwards: errorlevel 2 also meets ERRORLEVEL 1, so a batch file has to test the
    // highest value first.
    result = in.errorlevel >= n;
    rest = probe;
  } else if (equalsNoCase(word, "EXIST")) {
    std::string_view pattern = nextWord(probe);
    if (pattern.empty()) {
      outLine(kSyntaxError);
      return;
    }
    result = fileExists(std::string(pattern));
    rest = probe;
  } else {
    std::string left, right;
    if (!splitComparison(rest, left, right)) {
      outLine(kSyntaxError);
      return;
    }
    // Case and quotes count: "a"==a is false, and so is A==a.
    result = left == right;
  }
  rest = skipDelimiters(rest);
  // Checked before the result is used, so a missing command is a syntax error even when the
  // condition is false.
  if (trim(rest).empty()) {
    outLine(kSyntaxError);
    return;
  }
  // Runs on true without NOT and on false with it. The command goes to the interpreter as a line
  // of its own, so it may be another IF: in "IF EXIST a IF EXIST b dir" the second test runs only
  // if the first holds.
  if (result != negate) in.execute(rest);
}

const InternalCommand kIfCommand{"IF", cmdIf, false, kUsage};

}  // namespace command
