// REN / RENAME: renames files in their folder; the new name may use wildcards.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/messages.h"
#include "platform/command/wildcard_name.h"
#include "platform/dos/dos.h"

namespace command {

constexpr char kDuplicateOrNotFound[] = "Duplicate file name or file not found";

void cmdRen(Interpreter&, std::string_view args) {
  auto words = splitBatchParameters(args);
  if (words.size() < 2) {
    outLine(kRequiredParameterMissing);
    return;
  }
  const std::string& from = words[0];
  const std::string& to = words[1];
  if (to.find_first_of("\\:") != std::string::npos) {
    outLine("Invalid parameter");
    return;
  }
  std::string dir;
  std::vector<MatchedEntry> entries;
  if (matchEntries(from, 0, dir, entries) != dos::Error::None) {
    outLine(kDuplicateOrNotFound);
    return;
  }
  for (const auto& entry : entries) {
    std::string newName = applyNamePattern(to, entry.name);
    if (newName.empty() || dos::rename(dir + entry.name, dir + newName) != dos::Error::None)
      outLine(kDuplicateOrNotFound);
  }
}

}  // namespace command
