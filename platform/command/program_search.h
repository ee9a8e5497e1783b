// Finding the program a command names: the current directory, then each DOS PATH
// folder, trying .COM, .EXE and .BAT; then a program on the host PATH (host_path.h).
#pragma once

#include <optional>
#include <string>

namespace command {

struct FoundProgram {
  enum class Kind { Program, Batch, Host };
  Kind kind = Kind::Program;
  std::string path;  // DOS path (Program, Batch) or host path (Host)
};

std::optional<FoundProgram> findProgram(const std::string& name);

}  // namespace command
