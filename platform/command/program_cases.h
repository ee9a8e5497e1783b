// Test helper: command lines run by the built doscmd /C in a fresh drive C:, checked by
// output, errorlevel and the files left on the host folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/run_program/run_program.h"

namespace command_test {

struct File {
  const char* name;  // relative host path; a trailing "/" makes a folder
  const char* text;  // written as given (".exe": executable); nullptr in `after`: must not exist
};

struct ProgramCase {
  const char* title;
  std::vector<File> files;
  const char* line;      // given to doscmd /C
  const char* input;     // standard input
  const char* expected;  // everything written
  int status;            // the errorlevel doscmd ends with
  std::vector<File> after = {};
};

void writeFiles(const run_program::TempFolder& folder, const std::vector<File>& files);
// doscmd with the folder as drive C: (and its start), deleting for real.
run_program::RunResult runDoscmd(const run_program::TempFolder& folder, const std::vector<std::string>& args,
                                 const std::string& input = {},
                                 std::vector<std::pair<std::string, std::string>> env = {});
void runCases(const std::vector<ProgramCase>& cases, const std::vector<std::pair<std::string, std::string>>& env = {});

}  // namespace command_test
