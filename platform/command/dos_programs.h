// The everyday DOS programs the platform provides inside the interpreter (FIND, XCOPY,
// ...): found after the current directory and the DOS PATH, ahead of any host program of
// the same name, so that they mean what DOS means in every session.
#pragma once

#include <string_view>

namespace command {

class Interpreter;

// `args` is the command tail; the result is the program's exit code, the errorlevel.
using ProgramFn = int (*)(Interpreter& in, std::string_view args);

struct DosProgram {
  std::string_view name;
  ProgramFn run;
};

// "FIND", "find.exe", "Xcopy.COM"; nullptr for a name the platform does not provide.
const DosProgram* findDosProgram(std::string_view name);

int runAttrib(Interpreter& in, std::string_view args);
int runChoice(Interpreter& in, std::string_view args);
int runDeltree(Interpreter& in, std::string_view args);
int runEdit(Interpreter& in, std::string_view args);
int runFc(Interpreter& in, std::string_view args);
int runFind(Interpreter& in, std::string_view args);
int runMem(Interpreter& in, std::string_view args);
int runMore(Interpreter& in, std::string_view args);
int runMove(Interpreter& in, std::string_view args);
int runSort(Interpreter& in, std::string_view args);
int runTree(Interpreter& in, std::string_view args);
int runUndelete(Interpreter& in, std::string_view args);
int runXcopy(Interpreter& in, std::string_view args);
// The disk programs: drives here are folders of this computer, so they change nothing.
int runChkdsk(Interpreter& in, std::string_view args);
int runDefrag(Interpreter& in, std::string_view args);
int runDiskcopy(Interpreter& in, std::string_view args);
int runFdisk(Interpreter& in, std::string_view args);
int runFormat(Interpreter& in, std::string_view args);
int runScandisk(Interpreter& in, std::string_view args);
int runSys(Interpreter& in, std::string_view args);

}  // namespace command
