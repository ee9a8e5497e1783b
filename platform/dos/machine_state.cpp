// The session's machine state in the file named by DOS_MACHINE: taken, given back, taken again.
#include "platform/dos/machine_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/session_files.h"

namespace dos {
namespace {

constexpr std::string_view kVariable = "DOS_MACHINE";
constexpr std::string_view kHeader = "VORTALIX machine 1";

struct Session {
  bool read = false;
  std::optional<MachineState> taken;
  std::string file;  // the session's file; empty until there is one
  std::string inFile;  // its text as this program last read or wrote it
  bool first = false;  // this program made the file: the session ends with it
  bool flagsStarted = false;
  bool verify = false;
  bool breakCheck = false;
  std::string unshared;  // why the state stays with this program, until it is told
  bool quiet = false;     // the session's state is not shared, and that has been said
};

Session& session() {
  static Session& s = *new Session;  // still there for the exit handler
  return s;
}

// The name again for a signal handler, which may not touch a std::string.
char firstFile[512] = "";

// The session's file, or -1 for anything else by that name: a link, a FIFO or device (which
// would hang the open or the read), or a file that another user owns or may write.
int openStateFile(const std::string& path, int mode) {
  int fd = ::open(path.c_str(), mode | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool readFile(const std::string& path, std::string& out) {
  int fd = openStateFile(path, O_RDONLY);
  if (fd < 0) return false;
  char buf[4096];
  out.clear();
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > 64 * 1024) break;  // not ours
  }
  ::close(fd);
  return true;
}

// A recorded directory: 8.3 components that DOS could have made current.
bool validDirectory(std::string_view dir) {
  if (dir.size() > kMaxDirectory) return false;
  if (dir.empty()) return true;
  size_t i = 0;
  while (i <= dir.size()) {
    size_t j = dir.find('\\', i);
    if (j == std::string_view::npos) j = dir.size();
    auto part = dir.substr(i, j - i);
    if (part.empty() || part.size() > 12 || part == "." || part == "..") return false;
    for (char c : part)
      if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == ':' || c == '*' || c == '?') return false;
    i = j + 1;
  }
  return true;
}

int driveOfLetter(std::string_view word) {
  if (word.size() != 1 || word[0] < 'A' || word[0] > 'Z') return -1;
  return word[0] - 'A';
}

bool parseOnOff(std::string_view word, bool& out) {
  if (word == "on") out = true;
  else if (word == "off") out = false;
  else return false;
  return true;
}

bool parseNumber(std::string_view word, int64_t& out) {
  bool negative = !word.empty() && word[0] == '-';
  if (negative) word.remove_prefix(1);
  if (word.empty() || word.size() > 18) return false;
  int64_t v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = negative ? -v : v;
  return true;
}

void endOfProgram() {
  Session& s = session();
  if (s.first) {
    ::unlink(s.file.c_str());
    return;
  }
  if (s.file.empty()) return;  // no session to give it to
  if (drivesStarted() || clockStarted() || s.flagsStarted) giveBackMachineState();
}

void takeAtStart(Session& s) {
  s.read = true;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    std::atexit(endOfProgram);
  }
  const char* named = std::getenv(std::string(kVariable).c_str());
  if (named && !*named) s.quiet = true;  // a parent could not share it and has said so
  if (!named || !*named || named[0] != '/') return;
  std::string text;
  if (!readFile(named, text)) return;  // gone: this program starts a session of its own
  auto m = parseMachineState(text);
  if (!m) return;  // not a machine state: left alone
  s.file = named;
  s.inFile = std::move(text);
  s.taken = std::move(m);
}

// A first program that cannot make or write the file keeps the state to itself, as a
// program alone does; the console hears it once.
void keepUnshared(Session& s, int err) {
  if (s.first) ::unlink(s.file.c_str());
  s.file.clear();
  s.inFile.clear();
  s.first = false;
  firstFile[0] = '\0';
  if (!s.quiet)
    s.unshared = "Machine state not shared (" + temporaryFolder() + ": " + std::strerror(err) +
                 "): what a program changes of drives, directories and the clock ends with it";
  s.quiet = true;
}

// The file of a session's first program, made when it first starts a child.
bool makeStateFile(Session& s) {
  std::optional<std::string> name = makeSessionFile(kMachineStateKind);
  if (!name) {
    keepUnshared(s, errno);
    return false;
  }
  if (name->size() >= sizeof firstFile) {
    ::unlink(name->c_str());
    return false;
  }
  s.file = *name;
  s.first = true;
  std::strcpy(firstFile, s.file.c_str());
  return true;
}

Session& startedFlags() {
  Session& s = session();
  if (!s.flagsStarted) {
    const auto& m = sessionMachineState();
    s.flagsStarted = true;
    if (m) {
      s.verify = m->verify;
      s.breakCheck = m->breakCheck;
    }
  }
  return s;
}

MachineState currentState() {
  MachineState m;
  collectDriveState(m);
  collectClockState(m);
  m.verify = verifyFlag();
  m.breakCheck = breakFlag();
  return m;
}

}  // namespace

std::string formatMachineState(const MachineState& m) {
  std::string out(kHeader);
  out += '\n';
  if (m.drive >= 0 && m.drive < kDriveCount) out += std::string("drive ") + char('A' + m.drive) + '\n';
  for (int d = 0; d < kDriveCount; ++d)
    if (m.dirs[d]) out += std::string("dir ") + char('A' + d) + ' ' + *m.dirs[d] + '\n';
  if (m.clockOffset) out += "clock " + std::to_string(*m.clockOffset) + '\n';
  out += std::string("verify ") + (m.verify ? "on" : "off") + '\n';
  out += std::string("break ") + (m.breakCheck ? "on" : "off") + '\n';
  out += "end\n";
  return out;
}

std::optional<MachineState> parseMachineState(std::string_view text) {
  MachineState m;
  bool header = false;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    if (nl == std::string_view::npos) return std::nullopt;  // cut short
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl + 1);
    if (!header) {
      if (line != kHeader) return std::nullopt;
      header = true;
      continue;
    }
    if (line == "end") return m;  // what follows is an older, longer text's tail
    size_t sp = line.find(' ');
    if (sp == std::string_view::npos) return std::nullopt;
    std::string_view key = line.substr(0, sp), rest = line.substr(sp + 1);
    if (key == "drive") {
      m.drive = driveOfLetter(rest);
      if (m.drive < 0) return std::nullopt;
    } else if (key == "dir") {
      int d = driveOfLetter(rest.substr(0, 1));
      if (d < 0 || rest.size() < 2 || rest[1] != ' ' || !validDirectory(rest.substr(2))) return std::nullopt;
      m.dirs[d] = std::string(rest.substr(2));
    } else if (key == "clock") {
      int64_t v = 0;
      if (!parseNumber(rest, v)) return std::nullopt;
      m.clockOffset = v;
    } else if (key == "verify") {
      if (!parseOnOff(rest, m.verify)) return std::nullopt;
    } else if (key == "break") {
      if (!parseOnOff(rest, m.breakCheck)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;  // cut short
}

const std::optional<MachineState>& sessionMachineState() {
  Session& s = session();
  if (!s.read) takeAtStart(s);
  return s.taken;
}

void giveBackMachineState() {
  Session& s = session();
  if (!s.read) takeAtStart(s);
  if (s.file.empty() && !makeStateFile(s)) return;
  std::string text = formatMachineState(currentState());
  // Only this program's children write the file, and it takes their state after each: what
  // it last read or wrote is what the file holds.
  if (text == s.inFile) return;
  // Written in place: a rename over the old file or a truncation to nothing makes ext4 start
  // writing the data out, which costs a millisecond or more. Only one program of a session
  // runs DOS calls at a time (a parent waits for its child), so no one reads it half
  // written; the "end" line tells a whole state from one whose writer was stopped before it
  // cut off the longer old text.
  int fd = openStateFile(s.file, O_WRONLY);
  if (fd < 0) return;
  size_t done = 0;
  int err = ENOSPC;  // a write that takes nothing and says nothing
  while (done < text.size()) {
    ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == text.size() && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
  if (!ok && done == text.size()) err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok)
    s.inFile = std::move(text);
  else if (s.first)
    keepUnshared(s, err);
}

std::string takeMachineStateWarning() {
  return std::exchange(session().unshared, std::string());
}

void takeMachineStateAgain() {
  Session& s = session();
  if (s.file.empty()) return;
  std::string text;
  if (!readFile(s.file, text)) return;
  auto m = parseMachineState(text);
  if (!m) return;
  s.inFile = std::move(text);
  s.taken = m;
  if (drivesStarted()) applyDriveState(*m);
  if (clockStarted()) applyClockState(*m);
  s.verify = m->verify;
  s.breakCheck = m->breakCheck;
  s.flagsStarted = true;
}

std::string machineStateVariable() {
  const Session& s = session();
  if (s.file.empty()) return s.quiet ? std::string(kVariable) + "=" : "";
  return std::string(kVariable) + "=" + s.file;
}

void resetMachineState() {
  Session& s = session();
  if (s.first && !s.file.empty()) ::unlink(s.file.c_str());
  s = Session{};
  firstFile[0] = '\0';
}

void endSessionOnSignal() {
  if (firstFile[0] != '\0') ::unlink(firstFile);
}

bool verifyFlag() { return startedFlags().verify; }
void setVerifyFlag(bool on) { startedFlags().verify = on; }
bool breakFlag() { return startedFlags().breakCheck; }
void setBreakFlag(bool on) { startedFlags().breakCheck = on; }

}  // namespace dos
