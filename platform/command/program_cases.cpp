// Running table cases of command lines.
#include "platform/command/program_cases.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace command_test {

using run_program::binary;
using run_program::runProgram;
using run_program::RunResult;
using run_program::TempFolder;

// Each table case runs in a temporary folder of its own, so files left by one case cannot reach
// the next. Its files are written there, doscmd runs with that folder as drive C and as starting
// directory, and then output, status and the `after` list are compared. The comparisons are EXPECT
// checks, so one failing case does not keep the later ones from running.
void writeFiles(const TempFolder& folder, const std::vector<File>& files) {
  for (const auto& f : files) {
    std::string name = f.name;
    if (name.ends_with("/"))
      std::filesystem::create_directories(folder.path() + "/" + name);
    else
      folder.write(name, f.text, name.ends_with(".exe"));  // programs run
  }
}

RunResult runDoscmd(const TempFolder& folder, const std::vector<std::string>& args, const std::string& input,
                    std::vector<std::pair<std::string, std::string>> env) {
  env.emplace_back("DOS_DRIVES", "C=" + folder.path());
  env.emplace_back("DOS_TRASH", "off");
  return runProgram(binary("doscmd"), args, env, folder.path(), input);
}

void runCases(const std::vector<ProgramCase>& cases, const std::vector<std::pair<std::string, std::string>>& env) {
  for (const auto& c : cases) {
    TempFolder folder;
    writeFiles(folder, c.files);
    // A null `input` becomes empty standard input; a std::string must not be built from a null
    // pointer.
    RunResult r = runDoscmd(folder, {"/C", c.line}, c.input ? c.input : "", env);
    EXPECT_EQ(r.output, c.expected) << c.title;
    EXPECT_EQ(r.status, c.status) << c.title;
    for (const auto& f : c.after) {
      // Null is tested first because the last branch compares the text itself.
      if (!f.text)
        EXPECT_FALSE(folder.exists(f.name)) << c.title << ": " << f.name;
      else if (std::string(f.name).ends_with("/"))
        EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/" + f.name)) << c.title << ": " << f.name;
      else
        EXPECT_EQ(folder.read(f.name), f.text) << c.title << ": " << f.name;
    }
  }
}

}  // namespace command_test
