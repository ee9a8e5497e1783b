// PROMPT: sets the interactive prompt's text ($ codes in prompt_text.h); alone, goes
// back to the standard one.
#include "platform/command/commands.h"
#include "platform/command/dos_text.h"
#include "platform/dos/dos.h"

namespace command {

void cmdPrompt(Interpreter&, std::string_view args) {
  std::string_view text = trimLeft(args);
  if (!text.empty() && text.front() == '=') text = text.substr(1);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  dos::setEnv("PROMPT", text);
}

}  // namespace command
