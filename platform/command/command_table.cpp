// The table of internal commands and the split of a line into command name and rest.
#include "platform/command/commands.h"
#include "platform/command/dos_text.h"
#include "platform/command/messages.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// Matches the first word of a command line to a row of the internal command table, and turns DOS
// error numbers into message text. splitCommandWord cuts the line at the first separator and looks
// the whole word up with findInternalCommand; when that fails it tries the table's names as
// prefixes, so that a name with its argument glued on still finds its row. Both walk kCommands, so
// a command has to be listed here to be found. errorText stands apart from the table.
constexpr const InternalCommand* kCommands[] = {
    &kBreakCommand, &kCallCommand, &kCdCommand, &kChcpCommand, &kChdirCommand,
    &kClsCommand, &kCopyCommand, &kCttyCommand, &kDateCommand, &kDelCommand,
    &kDirCommand, &kEchoCommand, &kEraseCommand, &kExitCommand, &kForCommand,
    &kGotoCommand, &kIfCommand, &kLhCommand, &kLoadhighCommand, &kMdCommand,
    &kMkdirCommand, &kPathCommand, &kPauseCommand, &kPromptCommand, &kRdCommand,
    &kRemCommand, &kRenCommand, &kRenameCommand, &kRmdirCommand, &kSetCommand,
    &kShiftCommand, &kTimeCommand, &kTruenameCommand, &kTypeCommand, &kVerCommand,
    &kVerifyCommand, &kVolCommand,
};

bool endsWord(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '=' || c == '+' || c == '/' ||
         c == '<' || c == '>' || c == '|';
}

// After an internal command's name these also end it: "ECHO.", "CD..", "CD\DOS".
bool endsInternalName(char c) {
  return c == '.' || c == '\\' || c == ':' || c == '"' || c == '[' || c == ']';
}

}  // namespace

const InternalCommand* findInternalCommand(std::string_view name) {
  std::string key = upper(name);
  for (const InternalCommand* c : kCommands)
    if (c->name == key) return c;
  return nullptr;
}

CommandWord splitCommandWord(std::string_view line) {
  line = trimLeft(line);
  size_t end = 0;
  while (end < line.size() && !endsWord(line[end])) ++end;
  CommandWord w;
  w.name = std::string(line.substr(0, end));
  // rest is a view into the caller's text and starts at the separator itself, so it must not
  // outlive that text.
  w.rest = line.substr(end);
  w.internal = findInternalCommand(w.name);
  if (w.internal) return w;
  std::string word = upper(w.name);
  for (const InternalCommand* c : kCommands) {
    // The length test comes first so that the index after the name stays in range. For CD\DOS the
    // name CD is followed by a backslash, giving name CD and rest \DOS; CDX is no match, as X does
    // not end a name.
    if (word.size() > c->name.size() && word.starts_with(c->name) && endsInternalName(word[c->name.size()])) {
      w.name = std::string(line.substr(0, c->name.size()));
      w.rest = line.substr(c->name.size());
      w.internal = c;
      return w;
    }
  }
  return w;
}

std::string errorText(int dosError) {
  switch (static_cast<dos::Error>(dosError)) {
    case dos::Error::FileNotFound: return kFileNotFound;
    case dos::Error::PathNotFound: return kPathNotFound;
    case dos::Error::TooManyOpenFiles: return "Too many open files";
    case dos::Error::AccessDenied: return "Access denied";
    case dos::Error::InvalidDrive: return kInvalidDrive;
    case dos::Error::NotSameDevice: return "Not same device";
    case dos::Error::WriteProtect: return kWriteProtectError;
    case dos::Error::NotReady: return "Drive not ready";
    case dos::Error::DiskFull: return "Insufficient disk space";
    case dos::Error::FileExists: return "File exists";
    default: return kGeneralFailure;
  }
}

}  // namespace command
