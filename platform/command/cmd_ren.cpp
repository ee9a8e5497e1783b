// REN / RENAME: renames files in their folder; the new name may use wildcards.
#include "platform/command/commands.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/file_match.h"
#include "platform/command/messages.h"
#include "platform/command/wildcard_name.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// What the command answers to /?.
constexpr std::string_view kRenameText =
    "Renames a file or files.\n"
    "\n"
    "RENAME [drive:][path]filename1 filename2\n"
    "REN [drive:][path]filename1 filename2\n"
    "\n"
    "Note that you cannot specify a new drive or path for your destination file.\n";

}  // namespace

// One text for a name already taken, a source that is not found and other rename failures.
constexpr char kDuplicateOrNotFound[] = "Duplicate file name or file not found";

// Words after the second are ignored.
void cmdRen(Interpreter&, std::string_view args) {
  auto words = splitBatchParameters(args);
  if (words.size() < 2) {
    outLine(kRequiredParameterMissing);
    return;
  }
  const std::string& from = words[0];
  const std::string& to = words[1];
  // The new name must be a bare name, because the source's folder is put before it below;
  // "C:NEW.TXT" is refused.
  if (to.find_first_of("\\:") != std::string::npos) {
    outLine("Invalid parameter");
    return;
  }
  std::string dir;
  std::vector<MatchedEntry> entries;
  // The matches are collected before the first rename, so a file that has just got its new name is
  // not picked up again.
  if (matchEntries(from, 0, dir, entries) != dos::Error::None) {
    outLine(kDuplicateOrNotFound);
    return;
  }
  for (const auto& entry : entries) {
    std::string newName = applyNamePattern(to, entry.name);
    // A failure prints its message and the loop goes on, so one command can rename some files and
    // report others; earlier renames are not undone.
    if (newName.empty() || dos::rename(dir + entry.name, dir + newName) != dos::Error::None)
      outLine(kDuplicateOrNotFound);
  }
}

const InternalCommand kRenCommand{"REN", cmdRen, true, kRenameText};
const InternalCommand kRenameCommand{"RENAME", cmdRen, true, kRenameText};

}  // namespace command
