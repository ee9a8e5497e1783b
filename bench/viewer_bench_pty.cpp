// Running a terminal program under a pseudo-terminal for the viewer benchmark.
#include "viewer_bench_pty.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// Runs a child program on a pseudo-terminal and follows what it prints as plain text. The
// constructor forks the child; waitFor polls fd_ and hands each chunk to take, which adds the
// printable characters to plain_ and keeps an unfinished escape in pending_ for the next chunk.
// send empties plain_ first, so a later waitFor matches only text read from then on. finish reaps
// the child and sets pid_ to -1, which tells the destructor that there is no process left to kill.
PtyProgram::PtyProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       int rows) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = 80;
  std::fflush(stdout);
  pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
  if (pid_ == 0) {
    // putenv keeps the pointer it is given, so each entry needs its own copy that outlives the
    // loop.
    for (const std::string& e : env)
      if (e.find('=') == std::string::npos)
        unsetenv(e.c_str());
      else
        putenv(strdup(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (fd_ >= 0) close(fd_);
}

// Keeps the printable text: CSI, OSC and other escapes are dropped, and a repeat
// request (CSI n b) repeats the last character as the terminal would.
void PtyProgram::take(const char* data, size_t n) {
  pending_.append(data, n);
  size_t i = 0;
  while (i < pending_.size()) {
    unsigned char c = static_cast<unsigned char>(pending_[i]);
    if (c != 0x1b) {
      if (c >= 0x20) {
        plain_ += static_cast<char>(c);
        lastChar_ = static_cast<char>(c);
      }
      ++i;
      continue;
    }
    if (i + 1 >= pending_.size()) break;  // wait for the rest of the escape
    char kind = pending_[i + 1];
    size_t j = i + 2;
    if (kind == '[') {
      while (j < pending_.size() && !(pending_[j] >= 0x40 && pending_[j] <= 0x7e)) ++j;
      if (j >= pending_.size()) break;
      if (pending_[j] == 'b') {
        int count = std::atoi(pending_.substr(i + 2, j - i - 2).c_str());
        // The count leaves out the character already printed: "x" followed by CSI 5 b gives six of
        // them. A missing or zero count means one.
        plain_.append(static_cast<size_t>(count > 0 ? count : 1), lastChar_);
      }
      i = j + 1;
    } else if (kind == ']' || kind == 'P') {
      while (j < pending_.size() && pending_[j] != '\a' &&
             !(pending_[j] == '\\' && pending_[j - 1] == 0x1b))
        ++j;
      if (j >= pending_.size()) break;
      i = j + 1;
    } else if (kind == '(' || kind == ')' || kind == '#') {
      if (j >= pending_.size()) break;
      i = j + 1;
    } else {
      i = j;
    }
  }
  // After a break, i still stands on the ESC, so the unfinished sequence is scanned again from its
  // start with the next chunk.
  pending_.erase(0, i);
}

bool PtyProgram::waitFor(const std::string& text, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    size_t at = plain_.find(text);
    if (at != std::string::npos) {
      // Output behind the match stays for the next call; the match itself cannot be found twice.
      plain_.erase(0, at + text.size());
      return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[65536];
    ssize_t got = read(fd_, buf, sizeof buf);
    if (got <= 0) return false;
    take(buf, static_cast<size_t>(got));
  }
}

void PtyProgram::send(const std::string& bytes) {
  plain_.clear();
  ssize_t r = write(fd_, bytes.data(), bytes.size());
  (void)r;
}

long PtyProgram::finish() {
  // Drain the output so the program is not blocked writing its last frame.
  rusage ru{};
  int status = 0;
  for (;;) {
    pid_t r = wait4(pid_, &status, WNOHANG, &ru);
    if (r == pid_) break;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 50) > 0) {
      char buf[65536];
      // Nothing is left to drain at this point, so a blocking wait can replace the polling.
      if (read(fd_, buf, sizeof buf) <= 0) {
        wait4(pid_, &status, 0, &ru);
        break;
      }
    }
  }
  pid_ = -1;
  return ru.ru_maxrss;
}

}  // namespace bench
