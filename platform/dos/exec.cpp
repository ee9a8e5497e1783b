// Program execution: fork and execve with an argument vector; never a host shell.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/environment.h"
#include "platform/dos/exec.h"
#include "platform/dos/errors.h"
#include "platform/dos/machine_state.h"

namespace dos {
namespace {

// Runs a program named by a DOS path, a host path or a bare name in a child process and hands back
// its exit code. exec splits a command tail and runCommandLine wraps a line for COMSPEC; both go
// through execArgs, which finds the file, sends batch files to the interpreter and gives an
// executable to runHost. There the before hook, the fork, the wait and the after hook follow in
// that order. The hooks and the program path set by hand share one static state, which resetExec
// clears.
struct ExecState {
  std::function<void()> before, after;
  std::optional<std::string> programHost;
};

ExecState& state() {
  static ExecState s;
  return s;
}

// The signal that ended the last child, 0 when it exited.
int g_lastSignal = 0;

// While a child runs, a signal that ends us ends it first, so that it gives the terminal
// back and no orphan is left on it.
constexpr int kForwarded[] = {SIGTERM, SIGHUP};
volatile sig_atomic_t g_runningChild = 0;
struct sigaction g_beforeForward[std::size(kForwarded)];

void forwardToChild(int sig) {
  int saved = errno;
  pid_t child = g_runningChild;
  if (child > 0) {
    ::kill(child, sig);
    // A child that will not end within a few seconds is ended for good.
    for (int waited = 0; ::waitpid(child, nullptr, WNOHANG) == 0; waited += 10) {
      if (waited == 3000) ::kill(child, SIGKILL);
      ::poll(nullptr, 0, 10);
    }
    g_runningChild = 0;
  }
  for (size_t i = 0; i < std::size(kForwarded); ++i)
    if (kForwarded[i] == sig) ::sigaction(sig, &g_beforeForward[i], nullptr);
  errno = saved;
  ::raise(sig);
}

void forwardWhileRunning() {
  for (size_t i = 0; i < std::size(kForwarded); ++i) {
    ::sigaction(kForwarded[i], nullptr, &g_beforeForward[i]);
    if (g_beforeForward[i].sa_handler == SIG_IGN) continue;  // the child ignores it too
    struct sigaction sa{};
    sa.sa_handler = forwardToChild;
    ::sigemptyset(&sa.sa_mask);
    ::sigaction(kForwarded[i], &sa, nullptr);
  }
}

void stopForwarding() {
  for (size_t i = 0; i < std::size(kForwarded); ++i) ::sigaction(kForwarded[i], &g_beforeForward[i], nullptr);
}

bool isExecutableFile(const std::string& host) {
  struct stat st{};
  return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(host.c_str(), X_OK) == 0;
}

bool isBareName(std::string_view s) { return !s.empty() && s.find_first_of(":\\/") == std::string_view::npos; }

bool endsWithBat(std::string_view dosPath) {
  if (dosPath.size() < 4) return false;
  auto ext = dosPath.substr(dosPath.size() - 4);
  return ext[0] == '.' && (ext[1] == 'B' || ext[1] == 'b') && (ext[2] == 'A' || ext[2] == 'a') &&
         (ext[3] == 'T' || ext[3] == 't');
}

// The host folder of the DOS current directory, where a child starts.
std::string childDirectory() {
  std::string dir, host;
  // An empty result tells runHost to skip chdir, so the child starts in the folder this process
  // stands in.
  if (currentDirectory(-1, dir) != Error::None) return "";
  std::string path = std::string(1, static_cast<char>('A' + currentDrive())) + ":\\" + dir;
  if (hostPath(path, host) != Error::None) return "";
  return host;
}

// Forks and runs `host`; the child reports a failed execve through a close-on-exec pipe.
Error runHost(const std::string& host, const std::vector<std::string>& args, int& errorlevel) {
  std::vector<std::string> argvStore;
  argvStore.push_back(host);
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The child stands where this program stands, and hands the state back the same way.
  giveBackMachineState();
  std::vector<std::string> envStore = environmentBlock();
  // A DOS_MACHINE this program did not take is no child's either.
  std::erase_if(envStore, [](const std::string& e) { return e.starts_with("DOS_MACHINE="); });
  if (std::string machine = machineStateVariable(); !machine.empty()) envStore.push_back(std::move(machine));
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string cwd = childDirectory();

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return errorFromErrno(errno);
  std::fflush(nullptr);
  if (state().before) state().before();
  // On the console the child has been handed, not over the program's own screen.
  if (std::string warning = takeMachineStateWarning(); !warning.empty()) {
    warning += "\r\n";
    ssize_t ignored = ::write(STDERR_FILENO, warning.data(), warning.size());
    (void)ignored;
  }

  // Ctrl+C in the handed-over terminal is for the child, not for us.
  struct sigaction ignore{}, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInt);
  ::sigaction(SIGQUIT, &ignore, &oldQuit);
  sigset_t forwarded, unblocked;
  ::sigemptyset(&forwarded);
  for (int sig : kForwarded) ::sigaddset(&forwarded, sig);
  ::sigprocmask(SIG_BLOCK, &forwarded, &unblocked);
  forwardWhileRunning();

  pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    // A child whose parent is killed ends as on a hangup, giving the terminal back, instead
    // of reading it beside the user's shell. The signal comes when the thread that forked
    // ends; every program forks from its one thread. A parent gone before the request was
    // made is seen by the check after it.
    ::prctl(PR_SET_PDEATHSIG, SIGHUP);
    if (::getppid() != parent) ::_exit(129);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    for (int sig : kForwarded) ::signal(sig, SIG_DFL);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) {
      // Starting elsewhere is better than not starting.
    }
    ::execve(host.c_str(), argv.data(), envp.data());
    int err = errno;
    ssize_t ignored = ::write(pipeFds[1], &err, sizeof err);
    (void)ignored;
    ::_exit(127);
  }
  if (pid > 0) g_runningChild = pid;
  ::sigprocmask(SIG_SETMASK, &unblocked, nullptr);
  Error result = Error::None;
  g_lastSignal = 0;
  if (pid < 0) {
    result = errorFromErrno(errno);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
  } else {
    ::close(pipeFds[1]);
    int childErr = 0;
    ssize_t n;
    do n = ::read(pipeFds[0], &childErr, sizeof childErr);
    while (n < 0 && errno == EINTR);
    ::close(pipeFds[0]);
    int status = 0;
    pid_t waited;
    do waited = ::waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(sizeof childErr)) {
      result = childErr == ENOEXEC ? Error::InvalidFormat : errorFromErrno(childErr);
    } else if (waited < 0) {
      errorlevel = 0;  // reaped elsewhere (SIGCHLD ignored): its status is gone
    } else if (WIFEXITED(status)) {
      errorlevel = WEXITSTATUS(status) & 0xFF;
    } else if (WIFSIGNALED(status)) {
      // As a program stopped by Ctrl+C on DOS: no errorlevel that a batch could take
      // for the program's own answer.
      errorlevel = 0;
      g_lastSignal = WTERMSIG(status);
    }
  }
  ::sigprocmask(SIG_BLOCK, &forwarded, nullptr);
  g_runningChild = 0;
  stopForwarding();
  ::sigprocmask(SIG_SETMASK, &unblocked, nullptr);
  takeMachineStateAgain();
  ::sigaction(SIGINT, &oldInt, nullptr);
  ::sigaction(SIGQUIT, &oldQuit, nullptr);
  if (state().after) state().after();
  return result;
}

}  // namespace

void setExecHooks(std::function<void()> before, std::function<void()> after) {
  state().before = std::move(before);
  state().after = std::move(after);
}

std::vector<std::string> splitCommandTail(std::string_view tail) {
  std::vector<std::string> out;
  std::string cur;
  // inArg is kept apart from cur so that "" yields an empty argument. Quotes toggle and are
  // removed even inside a word: x"y z"w becomes the one argument xy zw.
  bool inArg = false, quoted = false;
  for (char c : tail) {
    if (c == '"') {
      quoted = !quoted;
      inArg = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArg) out.push_back(cur);
      cur.clear();
      inArg = false;
    } else if (c == '\r' || c == '\n') {
      break;  // a DOS command tail ends at its carriage return
    } else {
      cur += c;
      inArg = true;
    }
  }
  if (inArg) out.push_back(cur);
  return out;
}

std::optional<std::string> findHostProgram(std::string_view name) {
  // Anything with a drive, slash or backslash is a path and is not looked for in PATH.
  if (!isBareName(name)) return std::nullopt;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t i = 0;
  while (i <= dirs.size()) {
    size_t j = dirs.find(':', i);
    if (j == std::string_view::npos) j = dirs.size();
    auto dir = dirs.substr(i, j - i);
    i = j + 1;
    if (dir.empty() || dir[0] != '/') continue;  // a relative PATH entry depends on where we stand
    std::string cand = joinHost(std::string(dir), name);
    if (isExecutableFile(cand)) return cand;
  }
  return std::nullopt;
}

Error execArgs(std::string_view program, const std::vector<std::string>& args, int& errorlevel) {
  std::string host;
  if (!program.empty() && program[0] == '/') {
    host = std::string(program);
  } else {
    Resolved r;
    Error e = resolve(program, r);
    if (e == Error::None && r.exists && r.isDir) return Error::AccessDenied;
    // A device name has no file to run, so it drops through to the PATH search.
    if (e == Error::None && r.exists && r.device.empty()) {
      if (endsWithBat(r.dos.parts.back())) {
        auto comspec = getEnv("COMSPEC");
        if (!comspec) return Error::FileNotFound;
        // With this check the call below goes only one level deep, since its program is not a
        // batch file.
        if (endsWithBat(*comspec)) return Error::InvalidFormat;  // it would only call itself
        // The batch path and its arguments form one string after /C, such as "C:\GO.BAT a b".
        std::string line = formatPath(r.dos);
        for (const auto& a : args) line += " " + a;
        return execArgs(*comspec, {"/C", line}, errorlevel);
      }
      host = r.host;
    } else if (auto found = findHostProgram(program)) {
      host = *found;
    } else {
      // A path that resolves but has no file counts as FileNotFound. Other failures, such as a
      // missing folder or a bad drive, keep their own code.
      return e == Error::None || e == Error::FileNotFound ? Error::FileNotFound : e;
    }
  }
  struct stat st{};
  if (::stat(host.c_str(), &st) != 0) return errorFromErrno(errno);
  if (!S_ISREG(st.st_mode)) return Error::AccessDenied;
  // A regular file without execute permission is reported as a bad format. These checks come
  // before runHost, so the hooks stay silent for programs that cannot start.
  if (::access(host.c_str(), X_OK) != 0) return Error::InvalidFormat;
  return runHost(host, args, errorlevel);
}

Error exec(std::string_view program, std::string_view tail, int& errorlevel) {
  return execArgs(program, splitCommandTail(tail), errorlevel);
}

Error runCommandLine(std::string_view line, int& errorlevel) {
  auto comspec = getEnv("COMSPEC");
  if (!comspec) return Error::FileNotFound;
  std::vector<std::string> args;
  // An empty line passes no arguments, which starts the interpreter without /C.
  if (!line.empty()) args = {"/C", std::string(line)};
  return execArgs(*comspec, args, errorlevel);
}

int lastExecSignal() { return g_lastSignal; }

void setProgramPath(std::string_view host) { state().programHost = std::string(host); }

std::optional<std::string> programPath() {
  if (state().programHost) return dosPathOfHost(*state().programHost);
  char buf[4096];
  // readlink adds no terminator, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::nullopt;
  return dosPathOfHost(std::string(buf, static_cast<size_t>(n)));
}

void resetExec() {
  state() = ExecState{};
  g_lastSignal = 0;
}

}  // namespace dos
