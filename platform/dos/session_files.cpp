// The session's files in the temporary folder, and the clean-up of those of dead sessions.
#include "platform/dos/session_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace dos {
namespace {

// The number of the program that made `name`, when it is a name of `kind` as we make them.
std::optional<pid_t> ownerOf(std::string_view name, std::string_view kind) {
  // The shortest tail is nine characters: a dash, one digit, a dash and six more. The length test
  // also keeps the index at kind.size() in range.
  if (!name.starts_with(kind) || name.size() < kind.size() + 9 || name[kind.size()] != '-') return std::nullopt;
  std::string_view rest = name.substr(kind.size() + 1);
  size_t dash = rest.find('-');
  // For "4321-Ab12xZ" dash is 4 and 11 - 4 - 1 leaves the six characters. At most nine digits keep
  // the number within a 32-bit pid_t.
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || rest.size() - dash - 1 != 6) return std::nullopt;
  pid_t pid = 0;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  for (char c : rest.substr(dash + 1))
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
  if (pid <= 1) return std::nullopt;
  return pid;
}

// Signal 0 only probes. EPERM means the process exists under another user, so ESRCH alone counts
// as gone.
bool processGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string temporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset; otherwise the files would land in "/".
  return tmp && *tmp ? tmp : "/tmp";
}

void removeDeadSessionFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    std::optional<pid_t> owner;
    for (std::string_view kind : {kMachineStateKind, kTypeaheadKind})
      if (!owner) owner = ownerOf(name, kind);
    // Also sets owner, so the test below covers all three kinds.
    bool folderKind = !owner && (owner = ownerOf(name, kDosboxRunKind));
    if (!owner || *owner == ::getpid()) continue;
    struct stat st{};
    // A link is judged as itself and so fails both type tests.
    if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !(folderKind ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) || st.st_uid != ::geteuid())
      continue;
    if (!processGone(*owner)) continue;
    if (folderKind) {
      std::error_code ec;
      // Links inside are removed, not followed; an error lands in ec and the sweep goes on.
      std::filesystem::remove_all(folder + "/" + std::string(name), ec);
    } else {
      ::unlinkat(::dirfd(dir), e->d_name, 0);
    }
  }
  ::closedir(dir);
}

std::optional<std::string> makeSessionFile(std::string_view kind) {
  static bool swept = false;
  std::string folder = temporaryFolder();
  if (!swept) {
    swept = true;
    removeDeadSessionFiles(folder);
  }
  std::string name = folder + "/" + std::string(kind) + "-" + std::to_string(::getpid()) + "-XXXXXX";
  // mkstemp writes the chosen characters over the X's in place, so name is the real path
  // afterwards.
  int fd = ::mkstemp(name.data());
  if (fd < 0) return std::nullopt;
  ::close(fd);
  return name;
}

}  // namespace dos
