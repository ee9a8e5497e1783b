// TRUENAME: the full DOS path a name stands for.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays the full path a name stands for.\n"
    "\n"
    "TRUENAME [[drive:][path]filename]\n";

}  // namespace

void cmdTruename(Interpreter&, std::string_view args) {
  std::string_view text = trim(args);
  std::string name(text.substr(0, text.find_first_of(" \t")));
  std::string full;
  dos::Error e = dos::fullPath(name.empty() ? "." : name, full);
  if (e == dos::Error::None) {
    outLine(full);
    return;
  }
  outLine(e == dos::Error::InvalidDrive ? kInvalidDrive : kPathNotFound);
}

const InternalCommand kTruenameCommand{"TRUENAME", cmdTruename, true, kUsage};

}  // namespace command
