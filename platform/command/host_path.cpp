// Host program lookup over the PATH saved at start-up.
#include "platform/command/host_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/dos/dos.h"
#include "platform/text/letter_case.h"

namespace command {

namespace {

// Finds host programs in a PATH copied into a function-local static, so later changes to the
// environment do not affect the search. rememberHostPath has to run first for that; until then
// lookups go to the DOS layer.
std::optional<std::string>& saved() {
  static std::optional<std::string> path;
  return path;
}

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

void rememberHostPath() {
  const char* p = std::getenv("PATH");
  // An unset PATH is stored as empty text, not as nullopt, so lookups then find nothing instead of
  // falling back.
  saved() = p ? p : "";
}

std::optional<std::string> findOnHostPath(const std::string& name) {
  if (!saved()) return dos::findHostProgram(name);  // not remembered: the PATH of now
  if (name.empty() || name.find_first_of("/\\:") != std::string::npos) return std::nullopt;
  std::string lower = text::lower(name);
  const std::string& path = *saved();
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string dir = path.substr(start, end - start);
    start = end + 1;
    if (dir.empty() || dir[0] != '/') continue;  // a relative entry depends on where we stand
    for (const std::string& n : {name, lower})
      if (isExecutableFile(dir + "/" + n)) return dir + "/" + n;
  }
  return std::nullopt;
}

}  // namespace command
