// TYPE: shows a text file up to its end or the first Ctrl+Z.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Displays the contents of a text file.\n"
    "\n"
    "TYPE [drive:][path]filename\n";

}  // namespace

void cmdType(Interpreter&, std::string_view args) {
  std::string_view text = trim(args);
  std::string name(text.substr(0, text.find_first_of(" \t")));
  if (name.empty()) {
    outLine(kRequiredParameterMissing);
    return;
  }
  // Checked before the open, because one handle is read here and a pattern could stand for several
  // files.
  if (hasWildcards(name)) {
    outLine("Invalid filename or file not found");
    return;
  }
  dos::Handle h = 0;
  if (dos::Error e = dos::open(name, dos::Access::Read, h); e != dos::Error::None) {
    if (e == dos::Error::FileNotFound || e == dos::Error::PathNotFound)
      outLine(kFileNotFoundNamed + upper(name));
    else
      outLine(errorText(static_cast<int>(e)) + " - " + upper(name));
    return;
  }
  char buf[4096];
  for (;;) {
    uint32_t done = 0;
    // A read error ends the output without a message, just as the end of the file does.
    if (dos::read(h, buf, sizeof buf, done) != dos::Error::None || done == 0) break;
    std::string_view chunk(buf, done);
    size_t eof = chunk.find('\x1A');
    // With no Ctrl+Z in the chunk `eof` is npos and the whole chunk goes out; otherwise the text
    // before it does. A Ctrl+Z in first place prints nothing.
    out(chunk.substr(0, eof));
    if (eof != std::string_view::npos) break;
  }
  // Each way out of the loop is a break, so the handle is closed on all of them.
  dos::close(h);
}

const InternalCommand kTypeCommand{"TYPE", cmdType, true, kUsage};

}  // namespace command
