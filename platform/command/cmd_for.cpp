// FOR %v IN (set) DO command: runs the command once for each word of the set, a word
// with wildcards standing for the files it matches.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/interpreter.h"
#include "platform/command/messages.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Runs a specified command for each file in a set of files.\n"
    "\n"
    "FOR %variable IN (set) DO command [command-parameters]\n"
    "\n"
    "  %variable  Specifies a replaceable parameter.\n"
    "  (set)      Specifies a set of one or more files.  Wildcards may be used.\n"
    "  command    Specifies the command to carry out for each file.\n"
    "  command-parameters\n"
    "             Specifies parameters or switches for the specified command.\n"
    "\n"
    "To use the FOR command in a batch program, specify %%variable instead of\n"
    "%variable.\n";

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
  std::string r;
  size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, what.size()) == what) {
      r += with;
      i += what.size();
    } else {
      r += text[i++];
    }
  }
  return r;
}

}  // namespace

void cmdFor(Interpreter& in, std::string_view args) {
  std::string_view s = trimLeft(args);
  // After substitution a batch file's %%v reads %v, as typed at the prompt.
  if (s.size() < 2 || s[0] != '%' || s[1] == '%' || s[1] == ' ') {
    outLine(kSyntaxError);
    return;
  }
  std::string variable(s.substr(0, 2));
  s = trimLeft(s.substr(2));
  if (s.size() < 2 || !equalsNoCase(s.substr(0, 2), "IN")) {
    outLine(kSyntaxError);
    return;
  }
  s = trimLeft(s.substr(2));
  size_t close = s.find(')');
  if (s.empty() || s.front() != '(' || close == std::string_view::npos) {
    outLine(kSyntaxError);
    return;
  }
  std::string_view set = s.substr(1, close - 1);
  s = trimLeft(s.substr(close + 1));
  if (s.size() < 2 || !equalsNoCase(s.substr(0, 2), "DO")) {
    outLine(kSyntaxError);
    return;
  }
  std::string_view body = trimLeft(s.substr(2));
  if (body.empty()) {
    outLine(kSyntaxError);
    return;
  }
  for (const auto& word : splitBatchParameters(set)) {
    std::vector<std::string> values;
    if (hasWildcards(word)) {
      std::string dir;
      std::vector<MatchedEntry> entries;
      if (matchEntries(word, 0, dir, entries) == dos::Error::None)
        for (const auto& e : entries) values.push_back(dir + e.name);
    } else {
      values.push_back(word);
    }
    for (const auto& v : values) {
      if (in.exitRequested || in.batchesAbandoned()) return;
      // A batch file CALLed for one word runs to its end before the next word.
      size_t depth = in.batchDepth();
      in.execute(replaceAll(body, variable, v));
      in.runBatches(depth);
    }
  }
}

const InternalCommand kForCommand{"FOR", cmdFor, false, kUsage};

}  // namespace command
