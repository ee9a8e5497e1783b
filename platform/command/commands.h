// The internal commands: one row each (name, function, usage), in the table the interpreter
// dispatches on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/command/switches.h"

namespace command {

class Interpreter;

// `args` is the text after the command name, starting at the character that ended it.
using CommandFn = void (*)(Interpreter& in, std::string_view args);

struct InternalCommand {
  std::string_view name;
  CommandFn run;
  bool redirects;  // false where the rest of the line is another command (IF) or a remark
  std::string_view usage;  // what /? shows
  SwitchTable switches;
};

// Each row stands beside its command, in the command's own file.
extern const InternalCommand kBreakCommand;
extern const InternalCommand kCallCommand;
extern const InternalCommand kCdCommand;
extern const InternalCommand kChcpCommand;
extern const InternalCommand kChdirCommand;
extern const InternalCommand kClsCommand;
extern const InternalCommand kCopyCommand;
extern const InternalCommand kCttyCommand;
extern const InternalCommand kDateCommand;
extern const InternalCommand kDelCommand;
extern const InternalCommand kDirCommand;
extern const InternalCommand kEchoCommand;
extern const InternalCommand kEraseCommand;
extern const InternalCommand kExitCommand;
extern const InternalCommand kForCommand;
extern const InternalCommand kGotoCommand;
extern const InternalCommand kIfCommand;
extern const InternalCommand kLhCommand;
extern const InternalCommand kLoadhighCommand;
extern const InternalCommand kMdCommand;
extern const InternalCommand kMkdirCommand;
extern const InternalCommand kPathCommand;
extern const InternalCommand kPauseCommand;
extern const InternalCommand kPromptCommand;
extern const InternalCommand kRdCommand;
extern const InternalCommand kRemCommand;
extern const InternalCommand kRenCommand;
extern const InternalCommand kRenameCommand;
extern const InternalCommand kRmdirCommand;
extern const InternalCommand kSetCommand;
extern const InternalCommand kShiftCommand;
extern const InternalCommand kTimeCommand;
extern const InternalCommand kTruenameCommand;
extern const InternalCommand kTypeCommand;
extern const InternalCommand kVerCommand;
extern const InternalCommand kVerifyCommand;
extern const InternalCommand kVolCommand;

// The drive change "X:"; true when the word was one.
bool changeDriveCommand(std::string_view word);

const InternalCommand* findInternalCommand(std::string_view name);

// A command line cut into the command's name and the rest.
struct CommandWord {
  std::string name;
  std::string_view rest;
  const InternalCommand* internal = nullptr;
};
CommandWord splitCommandWord(std::string_view line);

// The text of a DOS error for the file commands.
std::string errorText(int dosError);

}  // namespace command
