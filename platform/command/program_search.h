// Finding the program a command names: the current directory, then each DOS PATH
// folder, trying .COM, .EXE and .BAT; then the DOS programs the platform provides
// (dos_programs.h); then a program on the host PATH (host_path.h).
#pragma once

#include <optional>
#include <string>

namespace command {

struct FoundProgram {
  enum class Kind { Program, Batch, Platform, Host };
  Kind kind = Kind::Program;
  std::string path;  // DOS path (Program, Batch), the program's name (Platform), host path (Host)
};

std::optional<FoundProgram> findProgram(const std::string& name);

}  // namespace command
