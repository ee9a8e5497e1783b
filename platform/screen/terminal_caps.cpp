// Reads terminfo into TerminalCaps; the built-in ANSI set stands in when TERM is unknown.
#include "platform/screen/terminal_caps.h"

#include "platform/screen/terminfo.h"
#include "platform/text/letter_case.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace screen {
namespace {

// The terminal's encoding, from the environment's locale, without changing the
// program's own locale. Only a locale that names another 8-bit code set rules UTF-8 out;
// the plain C locale (often all a container or a service has) is taken as UTF-8, as
// nearly every terminal is.
bool localeIsUtf8() {
  // Loading the locale costs more than the rest of the start-up; its name mostly answers.
  const char* name = nullptr;
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* v = std::getenv(var); v && *v) {
      name = v;
      break;
    }
  if (auto known = utf8FromLocaleName(name ? name : "")) return *known;
  locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return true;
  const char* cs = nl_langinfo_l(CODESET, loc);
  bool utf8 = !cs || std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0 ||
              std::strcmp(cs, "ANSI_X3.4-1968") == 0;
  freelocale(loc);
  return utf8;
}

std::string param(const std::string& cap, long a, long b = 0) { return terminfo::Entry::param(cap, a, b); }

std::string csi(const std::string& body) { return "\x1b[" + body; }

void appendNumber(std::string& out, int n) {
  char digits[12];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// "CSI a ; b final", or "CSI a final" for b < 0. Hundreds are made at every start and
// one at many cursor moves, so they are formatted in place, without temporary strings.
std::string csiNumbers(int a, int b, char final) {
  std::string s = "\x1b[";
  appendNumber(s, a);
  if (b >= 0) {
    s.push_back(';');
    appendNumber(s, b);
  }
  s.push_back(final);
  return s;
}

// out[n] for n in [first, last] is `cap` with the parameter n. A cap in the ANSI form
// "CSI n+shift final" (checked at a few values) is written directly, sparing hundreds of
// terminfo calls.
void fillTable(std::vector<std::string>& out, const std::string& cap, int first, int last,
               int shift, char final) {
  if (cap.empty()) return;
  bool ansiForm = true;
  for (int n : {first, (first + last) / 2, last})
    ansiForm = ansiForm && param(cap, n) == csiNumbers(n + shift, -1, final);
  for (int n = first; n <= last; ++n)
    out[n] = ansiForm ? csiNumbers(n + shift, -1, final) : param(cap, n);
}

void fillCounts(std::vector<std::string>& out, const std::string& cap, int max, char final) {
  out.assign(max + 1, std::string());
  fillTable(out, cap, 1, max, 0, final);
}

// The moves by count and to a row or column, from the caps that `str` gives.
template <typename Caps>
void fillMoves(TerminalCaps& c, const Caps& str) {
  constexpr int kMaxRows = TerminalCaps::kMaxRows, kMaxCols = TerminalCaps::kMaxCols;
  fillCounts(c.right, str("cuf"), kMaxCols, 'C');
  fillCounts(c.left, str("cub"), kMaxCols, 'D');
  fillCounts(c.down, str("cud"), kMaxRows, 'B');
  fillCounts(c.up, str("cuu"), kMaxRows, 'A');
  // The one-step forms, where they are shorter.
  std::string cuf1 = str("cuf1"), cub1 = str("cub1"), cuu1 = str("cuu1");
  if (!cuf1.empty() && (c.right[1].empty() || cuf1.size() < c.right[1].size())) c.right[1] = cuf1;
  if (!cub1.empty() && (c.left[1].empty() || cub1.size() < c.left[1].size())) c.left[1] = cub1;
  if (!cuu1.empty() && (c.up[1].empty() || cuu1.size() < c.up[1].size())) c.up[1] = cuu1;
  c.column.assign(kMaxCols + 1, {});
  c.row.assign(kMaxRows + 1, {});
  fillTable(c.column, str("hpa"), 0, kMaxCols - 1, 1, 'G');
  fillTable(c.row, str("vpa"), 0, kMaxRows - 1, 1, 'd');
}

// The capabilities that are one string each: the field, its terminfo name, and what the
// built-in ANSI set has for it.
struct StringCap {
  std::string TerminalCaps::*field;
  const char* name;
  const char* ansi;
};
constexpr StringCap kStringCaps[] = {
    {&TerminalCaps::enterAlt, "smcup", "\x1b[?1049h"}, {&TerminalCaps::leaveAlt, "rmcup", "\x1b[?1049l"},
    {&TerminalCaps::cursorHide, "civis", "\x1b[?25l"}, {&TerminalCaps::cursorShow, "cnorm", "\x1b[?25h"},
    {&TerminalCaps::reset, "sgr0", "\x1b[0m"},         {&TerminalCaps::bold, "bold", "\x1b[1m"},
    {&TerminalCaps::blink, "blink", "\x1b[5m"},        {&TerminalCaps::reverse, "rev", "\x1b[7m"},
    {&TerminalCaps::clear, "clear", "\x1b[H\x1b[2J"}, {&TerminalCaps::carriageReturn, "cr", "\r"},
};

template <typename Caps>
void fillStrings(TerminalCaps& c, const Caps& str) {
  for (const StringCap& cap : kStringCaps) c.*cap.field = str(cap.name);
  if (c.carriageReturn.empty()) c.carriageReturn = "\r";
}

// The built-in ANSI set, in terminfo's notation: the string caps and the moves.
std::string ansiCap(const char* name) {
  const std::string_view wanted = name;
  static constexpr struct {
    std::string_view cap;
    const char* sequence;
  } kMoves[] = {
      {"cuf", "\x1b[%p1%dC"}, {"cub", "\x1b[%p1%dD"},   {"cud", "\x1b[%p1%dB"},
      {"cuu", "\x1b[%p1%dA"}, {"hpa", "\x1b[%i%p1%dG"}, {"vpa", "\x1b[%i%p1%dd"},
  };
  for (const StringCap& cap : kStringCaps)
    if (wanted == cap.name) return cap.ansi;
  for (const auto& m : kMoves)
    if (m.cap == wanted) return m.sequence;
  return {};
}

}  // namespace

std::optional<bool> utf8FromLocaleName(std::string_view name) {
  if (name.empty() || name == "C" || name == "POSIX") return true;
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view codeset = name.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  std::string folded;
  for (char c : codeset)
    if (c != '-' && c != '_') folded += text::lower(c);
  // A UTF-8 locale, or one not installed (taken as UTF-8 as well).
  if (folded == "utf8") return true;
  return std::nullopt;
}

TerminalCaps TerminalCaps::ansi(ColourDepth depth) {
  TerminalCaps c;
  c.name = "ansi";
  c.depth = depth;
  c.ansiSgr = true;
  c.utf8 = localeIsUtf8();
  fillStrings(c, ansiCap);
  int colours = depth == ColourDepth::Sixteen ? 16 : 8;
  for (int i = 0; i < colours; ++i) {
    c.fg[i] = csi(std::to_string(i < 8 ? 30 + i : 90 + i - 8) + "m");
    c.bg[i] = csi(std::to_string(i < 8 ? 40 + i : 100 + i - 8) + "m");
  }
  fillMoves(c, ansiCap);
  c.ansiCup = true;
  return c;
}

TerminalCaps TerminalCaps::load(const std::string& term) {
  std::string name = term;
  if (name.empty()) {
    const char* env = std::getenv("TERM");
    name = env ? env : "";
  }
  terminfo::Entry entry(name);
  // An entry that cannot address the screen gets the ANSI set, the best guess there is.
  if (!entry.ok() || entry.str("cup").empty()) {
    TerminalCaps fallback = ansi(entry.num("colors") >= 8 || !entry.ok() ? ColourDepth::Eight : ColourDepth::Mono);
    fallback.name = name;
    return fallback;
  }
  auto str = [&entry](const char* cap) { return entry.str(cap); };

  TerminalCaps c;
  c.name = name;
  c.utf8 = localeIsUtf8();
  c.autoMargin = entry.flag("am");
  c.eatNewline = entry.flag("xenl");
  c.backColorErase = entry.flag("bce");
  fillStrings(c, str);

  std::string setaf = str("setaf"), setab = str("setab");
  int colours = entry.num("colors");
  if (!setaf.empty() && !setab.empty() && colours >= 8)
    c.depth = colours >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
  if (c.depth != ColourDepth::Mono) {
    int n = c.depth == ColourDepth::Sixteen ? 16 : 8;
    for (int i = 0; i < n; ++i) {
      c.fg[i] = param(setaf, i);
      c.bg[i] = param(setab, i);
    }
    c.ansiSgr = c.fg[1] == "\x1b[31m" && c.bg[1] == "\x1b[41m" && c.fg[7] == "\x1b[37m" &&
                (n == 8 || (c.fg[9] == "\x1b[91m" && c.bg[9] == "\x1b[101m"));
  }

  fillMoves(c, str);
  std::string cup = str("cup");
  // The common ANSI form is checked at a few positions and then formatted when asked.
  auto ansiCup = [](int r, int col) { return csiNumbers(r + 1, col + 1, 'H'); };
  c.ansiCup = param(cup, 0, 0) == ansiCup(0, 0) && param(cup, 12, 34) == ansiCup(12, 34) &&
              param(cup, kMaxRows - 1, kMaxCols - 1) == ansiCup(kMaxRows - 1, kMaxCols - 1);
  if (!c.ansiCup) {
    c.cup.assign(kMaxRows, std::vector<std::string>(kMaxCols));
    for (int r = 0; r < kMaxRows; ++r)
      for (int col = 0; col < kMaxCols; ++col) c.cup[r][col] = param(cup, r, col);
  }
  std::string home = str("home");
  if (!home.empty() && home.size() < c.cursorTo(0, 0).size()) c.home = home;

  return c;
}

std::string TerminalCaps::cursorTo(int r, int col) const {
  if (r == 0 && col == 0 && !home.empty()) return home;
  if (ansiCup) return csiNumbers(r + 1, col + 1, 'H');
  if (r < 0 || r >= static_cast<int>(cup.size()) || col < 0 || col >= kMaxCols) return {};
  return cup[r][col];
}

}  // namespace screen
