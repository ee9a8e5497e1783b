// The everyday DOS programs the platform provides inside the interpreter (FIND, XCOPY,
// ...): found after the current directory and the DOS PATH, ahead of any host program of
// the same name, so that they mean what DOS means in every session.
#pragma once

#include <string_view>

#include "platform/command/switches.h"

namespace command {

class Interpreter;

// `args` is the command tail; the result is the program's exit code, the errorlevel.
using ProgramFn = int (*)(Interpreter& in, std::string_view args);

struct DosProgram {
  std::string_view name;
  ProgramFn run;
  std::string_view usage;  // what /? shows
  SwitchTable switches;
};

// Each row stands beside its program, in the program's own file.
extern const DosProgram kAttribProgram;
extern const DosProgram kChkdskProgram;
extern const DosProgram kChoiceProgram;
extern const DosProgram kDefragProgram;
extern const DosProgram kDeltreeProgram;
extern const DosProgram kDiskcopyProgram;
extern const DosProgram kEditProgram;
extern const DosProgram kFcProgram;
extern const DosProgram kFdiskProgram;
extern const DosProgram kFindProgram;
extern const DosProgram kFormatProgram;
extern const DosProgram kMemProgram;
extern const DosProgram kMoreProgram;
extern const DosProgram kMoveProgram;
extern const DosProgram kScandiskProgram;
extern const DosProgram kSortProgram;
extern const DosProgram kSysProgram;
extern const DosProgram kTreeProgram;
extern const DosProgram kUndeleteProgram;
extern const DosProgram kXcopyProgram;

// "FIND", "find.exe", "Xcopy.COM"; nullptr for a name the platform does not provide.
const DosProgram* findDosProgram(std::string_view name);


}  // namespace command
