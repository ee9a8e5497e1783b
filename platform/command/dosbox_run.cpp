// One DOS program under DOSBox: a private folder holds the configuration, the run batch
// and the private drive (input, output, errorlevel); the drives are mounted through links
// in it, so that no host folder's name is ever written into a DOSBox line.
#include "platform/command/dosbox_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/command/console_break.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_text.h"
#include "platform/command/dosbox_names.h"
#include "platform/command/dosbox_script.h"
#include "platform/command/redirection.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos.h"
#include "platform/dos/session_files.h"

extern char** environ;

namespace command {

namespace {

constexpr std::string_view kInstall = "This is a DOS program; install dosbox to run it (apt-get install dosbox)";

bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

int quietSeconds() {
  if (const char* v = std::getenv("DOS_DOSBOX_QUIET"); v && *v) {
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    if (*end == '\0' && n > 0 && n < 100000) return static_cast<int>(n);
  }
  return kDefaultQuietSeconds;
}

// The run's own folder, removed with everything in it when the run is over; the drive
// links go first, so that nothing can follow them into a drive.
class PrivateFolder {
 public:
  PrivateFolder() {
    const char* t = std::getenv("TMPDIR");
    std::string base = t && *t && plainHostFolder(t) ? t : "/tmp";
    // Named as a session's files are, so that one a killed session left goes later.
    dos::removeDeadSessionFiles(base);
    std::string name = base + "/" + std::string(dos::kDosboxRunKind) + "-" + std::to_string(::getpid()) + "-XXXXXX";
    if (::mkdtemp(name.data())) path_ = name;
  }
  ~PrivateFolder() {
    if (path_.empty()) return;
    for (const std::string& link : links_) ::unlink(link.c_str());
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::string& path() const { return path_; }
  bool link(const std::string& target, const std::string& name) {
    std::string at = path_ + "/" + name;
    if (::symlink(target.c_str(), at.c_str()) != 0) return false;
    links_.push_back(at);
    return true;
  }

 private:
  std::string path_;
  std::vector<std::string> links_;
};

bool writeFile(const std::string& host, std::string_view content) {
  std::ofstream f(host, std::ios::binary);
  f << content;
  return static_cast<bool>(f);
}

bool copyStandardInput(const std::string& host) {
  int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  char buf[65536];
  ssize_t n;
  bool ok = true;
  while ((n = ::read(STDIN_FILENO, buf, sizeof buf)) != 0) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    ok = ok && ::write(fd, buf, static_cast<size_t>(n)) == n;
  }
  ::close(fd);
  return ok;
}

// The drive letter of the private drive: one no drive of the session uses (Z is DOSBox's).
char freeLetter() {
  for (int d = 24; d >= 3; --d)
    if (!dos::driveMapped(d)) return static_cast<char>('A' + d);
  return 0;
}

std::vector<std::string> childEnvironment(const std::string& home, bool headless) {
  std::vector<std::string> env;
  std::string xauthority;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    if (entry.starts_with("HOME=") && !std::getenv("XAUTHORITY"))
      xauthority = "XAUTHORITY=" + std::string(entry.substr(5)) + "/.Xauthority";
    if (entry.starts_with("HOME=") || entry.starts_with("SDL_VIDEODRIVER=") || entry.starts_with("SDL_AUDIODRIVER="))
      continue;
    env.emplace_back(entry);
  }
  // DOSBox writes a configuration of its own into $HOME/.dosbox: let that be ours.
  env.push_back("HOME=" + home);
  if (!xauthority.empty()) env.push_back(xauthority);
  if (headless) {
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
  }
  return env;
}

pid_t startDosbox(const std::string& program, const std::string& config, const std::string& folder,
                  const std::vector<std::string>& envStore) {
  std::vector<std::string> argStore{program, "-conf", config};
  std::vector<char*> argv, envp;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (const auto& e : envStore) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  std::string log = folder + "/dosbox.log";
  pid_t parent = ::getpid();
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  // DOSBox must not outlive us: with no display nothing else would ever end it.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(127);
  int in = ::open("/dev/null", O_RDONLY);
  int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in < 0 || out < 0) ::_exit(127);
  ::dup2(in, STDIN_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(out, STDERR_FILENO);
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP}) ::signal(sig, SIG_DFL);
  if (::chdir(folder.c_str()) != 0) ::_exit(127);
  ::execve(program.c_str(), argv.data(), envp.data());
  ::_exit(127);
}

// Copies what has come into the output file since `offset` to our standard output.
bool passOutput(const std::string& host, off_t& offset) {
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool any = false;
  char buf[8192];
  ssize_t n;
  while ((n = ::pread(fd, buf, sizeof buf, offset)) > 0) {
    out(std::string_view(buf, static_cast<size_t>(n)));
    offset += n;
    any = true;
  }
  ::close(fd);
  return any;
}

// SIGTERM, SIGHUP and SIGQUIT end the run first, so that its folder goes, and then this
// process as they would have; what these handlers note, the wait sees.
volatile sig_atomic_t endingSignal = 0;

void noteEndingSignal(int sig) { endingSignal = sig; }

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGQUIT};

class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    struct sigaction act{};
    act.sa_handler = noteEndingSignal;
    ::sigemptyset(&act.sa_mask);
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) ::sigaction(kEndingSignals[i], &act, &old_[i]);
  }
  ~EndingSignalsHeld() {
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) ::sigaction(kEndingSignals[i], &old_[i], nullptr);
    if (int sig = endingSignal) {
      endingSignal = 0;
      ::raise(sig);
    }
  }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  struct sigaction old_[std::size(kEndingSignals)]{};
};

double secondsSince(const struct timespec& t) {
  struct timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec - t.tv_sec) + static_cast<double>(now.tv_nsec - t.tv_nsec) / 1e9;
}

// The host folders a program most likely wrote into: where it stood and those its
// arguments name.
std::vector<std::string> writtenFolders(std::string_view tail) {
  std::vector<std::string> folders;
  std::string host;
  if (dos::hostPath(".", host) == dos::Error::None) folders.push_back(host);
  for (const std::string& word : dos::splitCommandTail(tail)) {
    uint8_t attr = 0;
    if (word.empty() || word.front() == '/' || dos::getAttributes(word, attr) != dos::Error::None ||
        dos::hostPath(word, host) != dos::Error::None)
      continue;
    if (!(attr & dos::kDirectory)) host = host.substr(0, std::max<size_t>(host.rfind('/'), 1));
    folders.push_back(host);
  }
  return folders;
}

// DOSBox dates what a program writes by the host clock; a DOS clock set apart from it
// wins, as for every DOS write: files of those folders written since `start` move by
// the clocks' difference.
void stampWithDosClock(const std::vector<std::string>& folders, const struct timespec& start) {
  std::optional<time_t> dosNow = dos::setClockNow();
  if (!dosNow) return;
  time_t shift = *dosNow - ::time(nullptr);
  for (const std::string& folder : folders) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) continue;
    while (dirent* e = ::readdir(d)) {
      struct stat st{};
      if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
      if (st.st_mtim.tv_sec < start.tv_sec ||
          (st.st_mtim.tv_sec == start.tv_sec && st.st_mtim.tv_nsec < start.tv_nsec))
        continue;
      struct timespec ts[2] = {{0, UTIME_OMIT}, {st.st_mtim.tv_sec + shift, st.st_mtim.tv_nsec}};
      ::utimensat(::dirfd(d), e->d_name, ts, AT_SYMLINK_NOFOLLOW);
    }
    ::closedir(d);
  }
}

// SIGTERM lets DOSBox end as it would from its window, writing out what the program
// wrote; one that does not end within a second is killed.
void stopDosbox(pid_t pid, int& status) {
  ::kill(pid, SIGTERM);
  for (int waited = 0; waited < 1000; waited += 20) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) return;
    ::poll(nullptr, 0, 20);
  }
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// Where the program left DOS standing, read back from the batch's record and put in our
// names, becomes the machine's: the current drive, and each drive's directory.
void takeDirectories(const DosboxJob& job) {
  std::ifstream f(job.privateFolder + "/" + std::string(kDirectoriesFile));
  std::string line;
  int current = -1;
  for (bool first = true; std::getline(f, line); first = false) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.size() < 3 || line[1] != ':' || line[2] != '\\') continue;
    char letter = upper(line.substr(0, 1)).front();
    bool mounted = letter == job.drive;
    for (const auto& put : job.directories) mounted = mounted || put.first == letter;
    std::string root;
    if (!mounted || dos::hostPath(std::string(1, letter) + ":\\", root) != dos::Error::None) continue;
    std::optional<std::string> host = hostFolderOfDosbox(root, std::string_view(line).substr(3));
    std::optional<std::string> ours = host ? dos::dosPathOfHost(*host) : std::nullopt;
    // A folder another drive holds deeper shows on that one: not this drive's to name.
    if (!ours || ours->front() != letter) continue;
    if (dos::changeDirectory(*ours) == dos::Error::None && first) current = letter - 'A';
  }
  if (current >= 0) dos::selectDrive(current);
}

DosboxOutcome notStarted(std::string message) {
  DosboxOutcome o;
  o.message = std::move(message);
  return o;
}

}  // namespace

bool runsUnderDosbox(const std::string& dosPath) {
  if (auto off = dos::getEnv("DOS_DOSBOX"); off && equalsNoCase(*off, "off")) return false;
  std::string name = upper(dosPath);
  bool com = name.ends_with(".COM");
  if (!com && !name.ends_with(".EXE")) return false;
  std::string host;
  if (dos::hostPath(dosPath, host) != dos::Error::None) return false;
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char head[4] = {};
  ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  if (n >= 2 && ((head[0] == 'M' && head[1] == 'Z') || (head[0] == 'Z' && head[1] == 'M'))) return true;
  bool elf = n == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
  bool script = n >= 2 && head[0] == '#' && head[1] == '!';
  return com && n > 0 && !elf && !script;
}

namespace {

constexpr std::string_view kNoFolder = "Cannot make a folder for DOSBox";

// The job for the program, its files written into the private folder; else the message.
std::string prepareJob(const std::string& dosPath, std::string_view tail, PrivateFolder& folder, DosboxJob& job) {
  if (folder.path().empty()) return std::string(kNoFolder);
  std::string own = folder.path() + "/drive";
  if (::mkdir(own.c_str(), 0700) != 0) return std::string(kNoFolder);
  job.headless = !hasDisplay();
  job.privateDrive = freeLetter();
  job.privateFolder = own;
  if (!job.privateDrive) return "No drive letter left for DOSBox";
  for (int d = 0; d < 25; ++d) {
    std::string root;
    std::string letter(1, static_cast<char>('a' + d));
    if (!dos::driveMapped(d) || dos::driveStatus(d) != dos::Error::None ||
        dos::hostPath(std::string(1, static_cast<char>('A' + d)) + ":\\", root) != dos::Error::None)
      continue;
    if (folder.link(root, letter)) job.mounts.emplace_back(static_cast<char>('A' + d), folder.path() + "/" + letter);
  }
  std::string full;
  if (dos::fullPath(dosPath, full) != dos::Error::None) return "File not found - " + dosPath;
  job.program = dosboxPath(full);
  job.drive = static_cast<char>('A' + dos::currentDrive());
  std::string dir;
  if (dos::currentDirectory(-1, dir) == dos::Error::None)
    job.directory = dosboxPath(std::string(1, job.drive) + ":\\" + dir).substr(2);
  for (const auto& [letter, link] : job.mounts) {
    std::string other;
    if (letter == job.drive || dos::currentDirectory(letter - 'A', other) != dos::Error::None) continue;
    std::string theirs = dosboxPath(std::string(1, letter) + ":\\" + other).substr(2);
    if (plainInBatch(theirs)) job.directories.emplace_back(letter, theirs);
  }
  if (!plainInBatch(job.program) || !plainInBatch(job.directory))
    return "DOSBox cannot name " + job.program + " in " + std::string(1, job.drive) + ":" + job.directory;
  job.tail = dosboxTail(tail);
  job.environment = dosboxEnvironment(dos::environment());
  job.outputToFile = job.headless || !::isatty(STDOUT_FILENO);
  // Without a display no key can reach the program: it reads an empty input, not a
  // keyboard that never answers. The interpreter's own input stays for its own lines.
  bool redirected = inputRedirected();
  job.inputFromFile = job.headless || redirected;
  std::string input = own + "/" + std::string(kInputFile);
  if (job.inputFromFile && !(redirected ? copyStandardInput(input) : writeFile(input, "")))
    return std::string(kNoFolder);
  std::optional<std::string> batch = runBatch(job);
  if (!batch) return "A control character cannot reach a DOS program";
  if (!writeFile(own + "/" + std::string(kRunBatch), *batch) ||
      !writeFile(folder.path() + "/dosbox.conf", dosboxConfig(job)))
    return std::string(kNoFolder);
  return "";
}

// Passes the program's output on while DOSBox runs; ends it on Ctrl+C, or after the quiet
// time when there is no display.
DosboxOutcome::End waitForDosbox(pid_t pid, const DosboxJob& job, int quiet) {
  std::string output = job.privateFolder + "/" + std::string(kOutputFile);
  off_t offset = 0;
  struct timespec lastSeen{};
  ::clock_gettime(CLOCK_MONOTONIC, &lastSeen);
  int status = 0;
  DosboxOutcome::End end = DosboxOutcome::End::Exited;
  for (;;) {
    if (job.outputToFile && passOutput(output, offset)) ::clock_gettime(CLOCK_MONOTONIC, &lastSeen);
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    if (endingSignal) {
      stopDosbox(pid, status);
      end = DosboxOutcome::End::Ended;
      break;
    }
    bool interrupted = takeBreak();
    if (interrupted || (job.headless && secondsSince(lastSeen) >= quiet)) {
      stopDosbox(pid, status);
      end = interrupted ? DosboxOutcome::End::Break : DosboxOutcome::End::Quiet;
      break;
    }
    ::poll(nullptr, 0, 20);
  }
  if (job.outputToFile) passOutput(output, offset);
  return end;
}

}  // namespace

DosboxOutcome runUnderDosbox(const std::string& dosPath, std::string_view tail) {
  std::optional<std::string> dosbox = dos::findHostProgram("dosbox");
  if (!dosbox) return notStarted(std::string(kInstall));
  EndingSignalsHeld held;  // ends after the folder is gone
  PrivateFolder folder;
  DosboxJob job;
  if (std::string message = prepareJob(dosPath, tail, folder, job); !message.empty())
    return notStarted(std::move(message));

  struct timespec started{};
  ::clock_gettime(CLOCK_REALTIME, &started);
  pid_t pid = startDosbox(*dosbox, folder.path() + "/dosbox.conf", folder.path(),
                          childEnvironment(folder.path(), job.headless));
  if (pid < 0) return notStarted("Cannot start " + *dosbox);
  int quiet = quietSeconds();
  DosboxOutcome o;
  o.end = waitForDosbox(pid, job, quiet);
  std::vector<std::string> written = writtenFolders(tail);
  takeDirectories(job);
  if (std::string host; dos::hostPath(".", host) == dos::Error::None) written.push_back(host);
  stampWithDosClock(written, started);
  if (o.end == DosboxOutcome::End::Ended) return o;

  if (o.end == DosboxOutcome::End::Quiet) {
    o.message = "No display: the DOS program showed nothing for " + std::to_string(quiet) +
                " seconds (it may wait for a key) and was ended";
    return o;
  }
  if (o.end == DosboxOutcome::End::Break) return o;
  std::ifstream level(job.privateFolder + "/" + std::string(kErrorlevelFile));
  int n = -1;
  if (level >> n && n >= 0 && n <= 255) {
    o.errorlevel = n;
    return o;
  }
  // Ctrl+C reaches DOSBox too, which may end of itself before we stop it.
  if (takeBreak()) {
    o.end = DosboxOutcome::End::Break;
    return o;
  }
  // Closed from its window, or DOSBox failed before the program's end.
  o.end = DosboxOutcome::End::NotStarted;
  o.message = "DOSBox ended before the DOS program did";
  return o;
}

}  // namespace command
