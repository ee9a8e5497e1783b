// PROMPT: sets the interactive prompt's text ($ codes in prompt_text.h); alone, goes
// back to the standard one.
#include "platform/command/commands.h"
#include "platform/command/dos_text.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kUsage =
    "Changes the command prompt.\n"
    "\n"
    "PROMPT [text]\n"
    "\n"
    "  text    Specifies a new command prompt.\n"
    "\n"
    "Prompt can be made up of normal characters and the following special codes:\n"
    "\n"
    "  $Q   = (equal sign)\n"
    "  $$   $ (dollar sign)\n"
    "  $T   Current time\n"
    "  $D   Current date\n"
    "  $P   Current drive and path\n"
    "  $V   Version number\n"
    "  $N   Current drive\n"
    "  $G   > (greater-than sign)\n"
    "  $L   < (less-than sign)\n"
    "  $B   | (pipe)\n"
    "  $H   Backspace (erases previous character)\n"
    "  $E   Escape code (ASCII code 27)\n"
    "  $_   Carriage return and linefeed\n"
    "\n"
    "Type PROMPT without parameters to reset the prompt to the default setting.\n";

}  // namespace

// Stores the text as typed, with its $ codes unexpanded. Only the left side is trimmed, so a blank
// typed at the end, as in "$P$G ", stays part of the prompt.
void cmdPrompt(Interpreter&, std::string_view args) {
  std::string_view text = trimLeft(args);
  // One equal sign is dropped, so "PROMPT=$P" and "PROMPT $P" set the same text; blanks after the
  // sign are kept.
  if (!text.empty() && text.front() == '=') text = text.substr(1);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  // With no text left this sets an empty value, which is how the command without parameters asks
  // for the standard prompt.
  dos::setEnv("PROMPT", text);
}

const InternalCommand kPromptCommand{"PROMPT", cmdPrompt, true, kUsage};

}  // namespace command
