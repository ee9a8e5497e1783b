// Parsing and applying > >> < for one command, at the descriptor level so that internal
// commands and child programs are redirected alike.
#include "platform/command/redirection.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/command/messages.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"

namespace command {

namespace {

// Cuts a command line into pipeline parts and redirections, then moves descriptors 0 and 1 onto
// the named files. parseRedirection fills a Redirection, which RedirectScope::apply opens; pipe
// ends come in through useInputFd and useOutputFd instead. All of them end in redirectFd, which
// keeps the original descriptor for the destructor to put back.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The console is standard input or output as the interpreter got them, kept before the
// first redirection replaces them.
int console(int target) {
  static int kept[2] = {-1, -1};
  if (kept[target] < 0) kept[target] = ::fcntl(target, F_DUPFD_CLOEXEC, 10);
  return kept[target];
}

// CON (any extension, in any folder) is the console, as NUL is the null device.
bool isConsole(const std::string& path) {
  dos::Resolved r;
  return dos::resolve(path, r) == dos::Error::None && r.device == "CON";
}

}  // namespace

bool inputRedirected() {
  struct stat own{}, now{};
  int kept = console(STDIN_FILENO);
  if (kept < 0 || ::fstat(kept, &own) != 0 || ::fstat(STDIN_FILENO, &now) != 0) return false;
  return own.st_dev != now.st_dev || own.st_ino != now.st_ino;
}

namespace {

int openConsole(int target) { return ::fcntl(console(target), F_DUPFD_CLOEXEC, 0); }

void redirectFd(int fd, int target, int& saved) {
  console(STDIN_FILENO);
  console(STDOUT_FILENO);
  if (saved < 0) saved = ::fcntl(target, F_DUPFD_CLOEXEC, 10);
  ::dup2(fd, target);
  ::close(fd);
}

}  // namespace

bool parseRedirection(std::string_view line, Redirection& r) {
  r = Redirection{};
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') quoted = !quoted;
    if (quoted || (c != '>' && c != '<')) {
      r.command += c;
      continue;
    }
    bool append = c == '>' && i + 1 < line.size() && line[i + 1] == '>';
    size_t j = i + (append ? 2 : 1);
    while (j < line.size() && isBlank(line[j])) ++j;
    size_t start = j;
    while (j < line.size() && !isBlank(line[j]) && line[j] != '<' && line[j] != '>' && line[j] != '|')
      ++j;
    if (j == start) {
      r = Redirection{};
      r.command = std::string(line);
      return false;
    }
    std::string file(line.substr(start, j - start));
    if (c == '<') {
      r.input = file;
    } else {
      // A later operator replaces an earlier one: "A >X >Y" keeps only Y, and X is never created.
      r.output = file;
      r.append = append;
    }
    // The loop's own ++i then lands on the character that ended the name.
    i = j - 1;
  }
  return true;
}

std::vector<std::string> splitPipeline(std::string_view line) {
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == '|' && !quoted)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

std::string RedirectScope::apply(const Redirection& r) {
  if (!r.input.empty()) {
    std::string host;
    int fd = -1;
    if (isConsole(r.input))
      fd = openConsole(STDIN_FILENO);
    else if (dos::hostPath(r.input, host) == dos::Error::None)
      fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kFileNotFound;
    redirectFd(fd, STDIN_FILENO, savedIn_);
  }
  if (!r.output.empty() && isConsole(r.output)) {
    int fd = openConsole(STDOUT_FILENO);
    if (fd < 0) return kFileCreationError;
    redirectFd(fd, STDOUT_FILENO, savedOut_);
  } else if (!r.output.empty()) {
    uint8_t attr = 0;
    bool exists = dos::getAttributes(r.output, attr) == dos::Error::None;
    if (exists && (attr & dos::kDirectory)) return kFileCreationError;
    if (!exists || !r.append) {
      // Created through the DOS services so the host name and attributes follow DOS rules.
      dos::Handle h = 0;
      if (dos::create(r.output, 0, h) != dos::Error::None) return kFileCreationError;
      dos::close(h);
    }
    std::string host;
    int fd = -1;
    if (dos::hostPath(r.output, host) == dos::Error::None)
      fd = ::open(host.c_str(), O_WRONLY | O_CLOEXEC | (r.append ? O_APPEND : 0));
    if (fd < 0) return kFileCreationError;
    struct stat st{};
    if (::fstat(fd, &st) == 0) {
      outputHost_ = host;
      outputSize_ = st.st_size;
      outputTime_ = st.st_mtim;
    }
    redirectFd(fd, STDOUT_FILENO, savedOut_);
  }
  return {};
}

void RedirectScope::useInputFd(int fd) { redirectFd(fd, STDIN_FILENO, savedIn_); }
void RedirectScope::useOutputFd(int fd) { redirectFd(fd, STDOUT_FILENO, savedOut_); }

RedirectScope::~RedirectScope() {
  // Whoever wrote the file, the interpreter or a program it ran, wrote with the host's
  // time; the file takes the DOS clock's as a DOS write gives it.
  struct stat st{};
  if (!outputHost_.empty() && ::fstat(STDOUT_FILENO, &st) == 0 &&
      (st.st_size != outputSize_ || st.st_mtim.tv_sec != outputTime_.tv_sec ||
       st.st_mtim.tv_nsec != outputTime_.tv_nsec))
    dos::noteWrittenOutside(outputHost_, STDOUT_FILENO);
  if (savedOut_ >= 0) {
    ::dup2(savedOut_, STDOUT_FILENO);
    ::close(savedOut_);
  }
  if (savedIn_ >= 0) {
    ::dup2(savedIn_, STDIN_FILENO);
    ::close(savedIn_);
  }
}

}  // namespace command
