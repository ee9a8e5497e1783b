// The % variables of tool lines and typed commands: expansion and the S line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// The current text of a variable, by its upper-case letter (I 1 2 O U W T D M Z A R).
using VariableLookup = std::function<std::string(char letter)>;

// Replaces every variable of `text` in one pass; with `crlf` a CR LF ends the result.
std::string expandVariables(std::string_view text, const VariableLookup& lookup, bool crlf = false);
// The same for a line of KZ_RUNX.BAT, CR LF at its end: each "%" that a variable's text
// brings is doubled, so that the batch passes that text on unchanged while the line's own
// %NAME% and %%-pairs keep their meaning there.
std::string expandBatchLine(std::string_view text, const VariableLookup& lookup);

struct Variable {
  char letter;      // upper case; "%" takes either case
  bool settable;    // by an S line
  size_t capacity;  // the characters an S line stores
};

inline constexpr Variable kVariables[] = {
    {'I', true, 12},  {'1', true, 12},  {'2', true, 12},  {'O', true, 12},
    {'U', true, 65},  {'W', true, 65},  {'T', true, 65},  {'D', false, 0},
    {'M', false, 0},  {'Z', false, 0},  {'A', false, 0},  {'R', false, 0},
};

// The variable a letter of either case names, or nothing.
const Variable* findVariable(char letter);
// Letters an S line may set, and how many characters each holds.
bool settableVariable(char letter);
size_t variableCapacity(char letter);

struct VariableAssignment {
  char letter = 0;  // upper case
  std::string value;
};

// The assignment an S line makes ("%1=..." or "%1=source|pattern"), or nothing when the
// line sets no variable.
std::optional<VariableAssignment> parseSetLine(std::string_view text, const VariableLookup& lookup);

// Rewrites the file-name part of `pattern` from `source` ("*", "?", "~", "." and literals).
std::string rewriteFileName(std::string_view source, std::string_view pattern);

}  // namespace tools
