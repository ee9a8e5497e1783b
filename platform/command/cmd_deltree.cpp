// DELTREE: deletes folders with all their files and folders, and files, whatever their
// attributes; asks first unless /Y. A link goes as itself: what it points to stays.
#include <string>
#include <vector>

#include "platform/command/commands.h"
#include "platform/command/console_ask.h"
#include "platform/command/console_out.h"
#include "platform/command/deleted_for_good.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/messages.h"
#include "platform/command/program_words.h"
#include "platform/dos/dos.h"

namespace command {

int runDeltree(Interpreter&, std::string_view args) {
  bool yes = false;
  std::vector<std::string> names;
  for (const auto& w : programWords(args)) {
    std::string u = upper(w);
    if (u == "/Y")
      yes = true;
    else if (isSwitch(w)) {
      outLine(kInvalidSwitch + u);
      return 1;
    } else
      names.push_back(w);
  }
  if (names.empty()) {
    outLine(kRequiredParameterMissing);
    return 1;
  }
  for (const auto& n : names) {
    std::string dir;
    std::vector<MatchedEntry> entries;
    if (matchEntries(n, dos::kDirectory | dos::kHidden | dos::kSystem, dir, entries) != dos::Error::None) continue;
    for (const auto& e : entries) {
      if (e.name == "." || e.name == "..") continue;
      std::string path = dir + e.name;
      bool folder = e.attr & dos::kDirectory;
      if (!yes) {
        std::string question = folder ? "Delete directory \"" + upper(path) + "\" and all its subdirectories? [yn] "
                                      : "Delete file \"" + upper(path) + "\"? [yn] ";
        char k = askKey(question, "YN");
        if (k == 0 || k == 3) return 0;
        if (k == 'N') continue;
      }
      outLine("Deleting " + upper(path) + "...");
      dos::Error r = deleteTreeSaying(path);
      if (r != dos::Error::None) outLine(errorText(static_cast<int>(r)) + " - " + upper(path));
    }
  }
  return 0;
}

}  // namespace command
