// LOADHIGH / LH: runs the program; there is no upper memory to load it into, so the
// region switches (/L:... /S) are passed over.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/interpreter.h"
#include "platform/command/messages.h"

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

}  // namespace

void cmdLoadhigh(Interpreter& in, std::string_view args) {
  std::string_view rest = trimLeft(args);
  while (!rest.empty() && rest.front() == '/') {
    size_t end = rest.find_first_of(" \t");
    rest = trimLeft(end == std::string_view::npos ? std::string_view() : rest.substr(end));
  }
  if (trim(rest).empty()) {
    outLine(kRequiredParameterMissing);
    return;
  }
  in.execute(rest);
}

const InternalCommand kLhCommand{"LH", cmdLoadhigh, false, kLoadhighText};
const InternalCommand kLoadhighCommand{"LOADHIGH", cmdLoadhigh, false, kLoadhighText};

}  // namespace command
