// LOADHIGH / LH: runs the program; there is no upper memory to load it into, so the
// region switches (/L:... /S) are passed over.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/dos_text.h"
#include "platform/command/interpreter.h"
#include "platform/command/messages.h"
#include "platform/command/switches.h"
#include "platform/console/console_out.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kLoadhighText =
    "Loads a program into the upper memory area.\n"
    "\n"
    "LOADHIGH [drive:][path]filename [parameters]\n"
    "LOADHIGH [/L:region1[,minsize1][;region2[,minsize2]...] [/S]]\n"
    "         [drive:][path]filename [parameters]\n"
    "\n"
    "/L:region1[,minsize1][;region2[,minsize2]]...\n"
    "            Specifies the region(s) of memory into which to load\n"
    "            the program.\n"
    "/S          Shrinks a UMB to its minimum size while the program\n"
    "            is loading.\n"
    "parameters  Specifies any command-line information required by\n"
    "            the program.\n"
    "\n"
    "There is no upper memory here: the program simply runs.\n";

// The regions and the shrink change nothing here; any other switch is passed over too.
enum { kRegions, kShrink, kOther };
constexpr Switch kSwitches[] = {{"L", kRegions, SwitchValue::Text}, {"S", kShrink}, {"", kOther, SwitchValue::Text}};

}  // namespace

void cmdLoadhigh(Interpreter& in, std::string_view args) {
  // Its words end at blanks only, and the program's line goes on as typed.
  std::vector<std::string> words;
  std::vector<size_t> starts;
  for (size_t at = args.find_first_not_of(" \t"); at != std::string_view::npos; at = args.find_first_not_of(" \t", at)) {
    const size_t end = std::min(args.find_first_of(" \t", at), args.size());
    words.emplace_back(args.substr(at, end - at));
    starts.push_back(at);
    at = end;
  }
  const ProgramArgs given = parseSwitches(words, kLoadhighCommand.switches);
  const std::string_view rest = given.names.empty() ? std::string_view() : args.substr(starts[words.size() - given.names.size()]);
  if (trim(rest).empty()) {
    console::outLine(kRequiredParameterMissing);
    return;
  }
  in.execute(rest);
}

// The switches come before the program; its own follow it.
const InternalCommand kLhCommand{"LH", cmdLoadhigh, false, kLoadhighText, {kSwitches, true}};
const InternalCommand kLoadhighCommand{"LOADHIGH", cmdLoadhigh, false, kLoadhighText, {kSwitches, true}};

}  // namespace command
