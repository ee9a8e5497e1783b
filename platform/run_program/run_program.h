// Test helper: runs a built program with arguments, extra environment, a working folder
// and given standard input, and collects what it wrote.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace run_program {

struct RunResult {
  int status = -1;     // exit status, -1 when it could not be started or was killed
  std::string output;  // standard output and standard error, in the order written
};

RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::pair<std::string, std::string>>& env, const std::string& cwd,
                     const std::string& input = {});

// $VORTALIX_BIN/name, the built program.
std::string binary(const std::string& name);

// A fresh empty folder under the temporary folder, removed by the destructor.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  // Writes a file (folders made as needed), relative to the folder.
  void write(const std::string& relative, const std::string& content, bool executable = false) const;
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;

 private:
  std::string path_;
};

}  // namespace run_program
