// The interpreter's search order for external commands.
#include "platform/command/program_search.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/host_path.h"
#include "platform/dos/dos.h"

namespace command {

namespace {

// A command name is split into folder and base, and the first match wins, so the order of these
// extensions and of the stages in findProgram decides what runs: with FOO.COM and FOO.BAT in one
// folder, FOO means the .COM. findIn tests a single folder, and findProgram calls it for the
// current one and then for those of PATH. A name with a folder is looked for there and nowhere
// else.
constexpr std::array<std::string_view, 3> kExtensions = {".COM", ".EXE", ".BAT"};

// A folder of that name, or any error from the lookup, counts as no file, so the search goes on.
bool isFile(const std::string& path) {
  uint8_t attr = 0;
  return dos::getAttributes(path, attr) == dos::Error::None && !(attr & dos::kDirectory);
}

// Each folder returned ends in '\' or ':', because findIn puts the name straight behind it:
// "C:\DOS;;D:" gives "C:\DOS\" and "D:".
std::vector<std::string> dosPathFolders() {
  std::vector<std::string> folders;
  auto path = dos::getEnv("PATH");
  if (!path) return folders;
  size_t start = 0;
  // With an empty PATH or a closing ';' the last pass sees an empty piece, which is dropped, and
  // start then moves past the size.
  while (start <= path->size()) {
    size_t end = path->find(';', start);
    if (end == std::string::npos) end = path->size();
    std::string dir(trim(std::string_view(*path).substr(start, end - start)));
    // A host-style PATH inherited from the host is not a list of DOS folders.
    if (!dir.empty() && dir.find('/') == std::string::npos) {
      if (dir.back() != '\\' && dir.back() != ':') dir += '\\';
      folders.push_back(dir);
    }
    start = end + 1;
  }
  return folders;
}

std::optional<FoundProgram> findIn(const std::string& dir, const std::string& name, bool hasExtension) {
  if (hasExtension) {
    std::string candidate = dir + name;
    if (!isFile(candidate)) return std::nullopt;
    auto kind = upper(name).ends_with(".BAT") ? FoundProgram::Kind::Batch : FoundProgram::Kind::Program;
    return FoundProgram{kind, candidate};
  }
  for (auto ext : kExtensions) {
    std::string candidate = dir + name + std::string(ext);
    if (isFile(candidate))
      return FoundProgram{ext == ".BAT" ? FoundProgram::Kind::Batch : FoundProgram::Kind::Program, candidate};
  }
  return std::nullopt;
}

}  // namespace

std::optional<FoundProgram> findProgram(const std::string& name) {
  if (name.empty() || hasWildcards(name)) return std::nullopt;
  std::string dir, base;
  splitDirectory(name, dir, base);
  if (base.empty()) return std::nullopt;
  std::string ext;
  // The last dot counts, so "A.B.BAT" has ".BAT". "FOO." has the extension ".", which is not
  // runnable and skips the folder search.
  if (size_t dot = base.rfind('.'); dot != std::string::npos) ext = upper(base.substr(dot));
  bool hasExtension = !ext.empty();
  bool runnable = !hasExtension || ext == ".COM" || ext == ".EXE" || ext == ".BAT";

  if (runnable) {
    if (!dir.empty()) {
      if (auto found = findIn(dir, base, hasExtension)) return found;
      // A host program named by its path keeps its host name without a DOS extension:
      // COMSPEC names this interpreter so, and batch files run it as %COMSPEC%.
      if (!hasExtension && isFile(name)) return FoundProgram{FoundProgram::Kind::Program, name};
      return std::nullopt;
    }
    if (auto found = findIn("", base, hasExtension)) return found;
    for (const auto& folder : dosPathFolders())
      if (auto found = findIn(folder, base, hasExtension)) return found;
  }
  // Reached with a folder only when the extension is not runnable; the platform's programs and the
  // host PATH are for bare names.
  if (!dir.empty()) return std::nullopt;
  if (const DosProgram* p = findDosProgram(base)) return FoundProgram{FoundProgram::Kind::Platform, std::string(p->name)};
  if (auto host = findOnHostPath(name)) return FoundProgram{FoundProgram::Kind::Host, *host};
  return std::nullopt;
}

}  // namespace command
