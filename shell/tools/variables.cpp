// The % variables of tool lines and typed commands: expansion and the S line.
#include "shell/tools/variables.h"

#include "platform/text/letter_case.h"
#include "platform/text/trim.h"

namespace tools {

// Replaces the % variables of a text and turns S lines into assignments. The table behind
// findVariable() decides which letters are variables, which of them can be set and how long a set
// value may be. expand() does the replacing for both public forms and asks the caller's lookup for
// each value. parseSetLine() expands its right side first, sends a "source|pattern" pair through
// rewriteFileName() and cuts the result to the variable's capacity. Nothing is remembered between
// calls.
const Variable* findVariable(char letter) {
  const char upper = text::upper(letter);
  for (const Variable& v : kVariables)
    if (v.letter == upper) return &v;
  return nullptr;
}

bool settableVariable(char letter) {
  const Variable* v = findVariable(letter);
  return v && v->settable;
}

size_t variableCapacity(char letter) {
  const Variable* v = findVariable(letter);
  return v ? v->capacity : 0;
}

namespace {

// Values go straight to `out` and are not scanned again, so a value "%2" stays "%2".
std::string expand(std::string_view text, const VariableLookup& lookup, bool crlf, bool forBatch) {
  std::string out;
  out.reserve(text.size() + 32);
  size_t i = 0;
  while (i < text.size()) {
    size_t percent = text.find('%', i);
    if (percent == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, percent - i));
    i = percent + 1;
    if (i >= text.size()) break;  // a lone "%" at the end is dropped
    char letter = text::upper(text[i]);
    if (letter == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    if (!findVariable(letter)) continue;  // the "%" goes, the character stays
    ++i;
    bool toUpper = false;
    bool extensionOnly = false;
    // The suffixes are taken in the order U, then E: "%1UE" uses both, while "%1EU" leaves the U
    // as plain text.
    if (i < text.size() && text::upper(text[i]) == 'U') {
      toUpper = true;
      ++i;
    }
    if (i < text.size() && text::upper(text[i]) == 'E') {
      extensionOnly = true;
      ++i;
    }
    std::string value = text::trimRight(lookup(letter));
    if (extensionOnly) {
      // The first dot counts, so "a.b.c" gives "b.c"; a value without a dot gives nothing.
      size_t dot = value.find('.');
      value = dot == std::string::npos ? std::string() : value.substr(dot + 1);
    } else if ((letter == 'D' || letter == 'T') && value.size() == 3) {
      value.resize(2);  // "C:\" becomes "C:" so that "%D\NAME" has one backslash
    }
    if (toUpper) {
      for (char& c : value) c = text::upper(c);
    }
    if (forBatch) {
      // The interpreter turns "%%" back into one "%": a value such as the file name
      // "%PATH%.TXT" reaches the command as itself instead of being expanded again.
      for (char c : value) {
        out.push_back(c);
        if (c == '%') out.push_back('%');
      }
    } else {
      out.append(value);
    }
  }
  if (crlf) out.append("\r\n");
  return out;
}

}  // namespace

std::string expandVariables(std::string_view text, const VariableLookup& lookup, bool crlf) {
  return expand(text, lookup, crlf, false);
}

std::string expandBatchLine(std::string_view text, const VariableLookup& lookup) {
  return expand(text, lookup, true, true);
}

std::string rewriteFileName(std::string_view source, std::string_view pattern) {
  size_t nameStart = pattern.rfind('\\');
  if (nameStart != std::string_view::npos) {
    ++nameStart;
  } else if (pattern.size() >= 2 && pattern[1] == ':') {
    nameStart = 2;
  } else {
    nameStart = 0;
  }
  // The drive or folder in front of the pattern's name is copied unchanged; only the name part is
  // matched against the source.
  std::string out(pattern.substr(0, nameStart));
  size_t pos = 0;
  auto atEnd = [&] { return pos >= source.size(); };
  for (char p : pattern.substr(nameStart)) {
    switch (p) {
      // Stops in front of the dot without consuming it, so "*" alone turns "readme.txt" into
      // "readme".
      case '*': {
        size_t dot = source.find('.', pos);
        size_t stop = dot == std::string_view::npos ? source.size() : dot;
        out.append(source.substr(pos, stop - pos));
        pos = stop;
        break;
      }
      case '?':
        if (atEnd()) return out;  // the zero that ends the result
        out.push_back(source[pos++]);
        break;
      case '~':
        if (!atEnd()) ++pos;
        break;
      // Skips what is left of the source's name: for "readme.txt" and "NEW.*" the position jumps
      // from "d" past the dot, giving "NEW.txt".
      case '.': {
        size_t dot = source.find('.', pos);
        pos = dot == std::string_view::npos ? source.size() : dot;
        out.push_back('.');
        if (!atEnd()) ++pos;
        break;
      }
      default:
        out.push_back(p);
        // A literal takes the place of one source character but stays in front of a dot, so that a
        // longer new name does not eat into the extension.
        if (!atEnd() && source[pos] != '.') ++pos;
        break;
    }
  }
  return out;
}

std::optional<VariableAssignment> parseSetLine(std::string_view text, const VariableLookup& lookup) {
  if (text.size() < 2) return std::nullopt;
  char letter = text[1];
  size_t equals = text.find('=');
  if (equals == std::string_view::npos || !settableVariable(letter)) return std::nullopt;
  // Expansion comes before the blanks and the "|" are handled, so those brought in by a variable's
  // text count too.
  std::string value = expandVariables(text.substr(equals + 1), lookup);
  value.erase(0, value.find_first_not_of(' ') == std::string::npos ? value.size()
                                                                   : value.find_first_not_of(' '));
  size_t bar = value.find('|');
  if (bar != std::string::npos) value = rewriteFileName(value.substr(0, bar), value.substr(bar + 1));
  VariableAssignment a;
  a.letter = text::upper(letter);
  // The cut comes last, after the rewriting, so the capacity limits the finished name and not the
  // source or the pattern.
  if (value.size() > variableCapacity(a.letter)) value.resize(variableCapacity(a.letter));
  a.value = std::move(value);
  return a;
}

}  // namespace tools
