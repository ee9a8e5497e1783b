// The internal commands: one function each, in the table the interpreter dispatches on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace command {

class Interpreter;

// `args` is the text after the command name, starting at the character that ended it.
using CommandFn = void (*)(Interpreter& in, std::string_view args);

struct InternalCommand {
  std::string_view name;
  CommandFn run;
  bool redirects;  // false where the rest of the line is another command (IF) or a remark
};

void cmdBreak(Interpreter& in, std::string_view args);
void cmdCall(Interpreter& in, std::string_view args);
void cmdCd(Interpreter& in, std::string_view args);
void cmdChcp(Interpreter& in, std::string_view args);
void cmdCls(Interpreter& in, std::string_view args);
void cmdCopy(Interpreter& in, std::string_view args);
void cmdCtty(Interpreter& in, std::string_view args);
void cmdDate(Interpreter& in, std::string_view args);
void cmdDel(Interpreter& in, std::string_view args);
void cmdDir(Interpreter& in, std::string_view args);
void cmdEcho(Interpreter& in, std::string_view args);
void cmdExit(Interpreter& in, std::string_view args);
void cmdFor(Interpreter& in, std::string_view args);
void cmdGoto(Interpreter& in, std::string_view args);
void cmdIf(Interpreter& in, std::string_view args);
void cmdLoadhigh(Interpreter& in, std::string_view args);
void cmdMd(Interpreter& in, std::string_view args);
void cmdPath(Interpreter& in, std::string_view args);
void cmdPause(Interpreter& in, std::string_view args);
void cmdPrompt(Interpreter& in, std::string_view args);
void cmdRd(Interpreter& in, std::string_view args);
void cmdRem(Interpreter& in, std::string_view args);
void cmdRen(Interpreter& in, std::string_view args);
void cmdSet(Interpreter& in, std::string_view args);
void cmdShift(Interpreter& in, std::string_view args);
void cmdTruename(Interpreter& in, std::string_view args);
void cmdTime(Interpreter& in, std::string_view args);
void cmdType(Interpreter& in, std::string_view args);
void cmdVer(Interpreter& in, std::string_view args);
void cmdVerify(Interpreter& in, std::string_view args);
void cmdVol(Interpreter& in, std::string_view args);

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
