// Test helper: a step run in a child process that is killed at its first file call, then
// at its second, and so on, until a run ends by itself; what the kill left is checked
// after each run.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/dos/file_faults.h"

namespace dos {

// Runs `step` in a child process with `killAt` armed (0: none); true when it ended by
// itself and well, false when it was killed. Other ends fail the test.
inline bool runInChild(const std::function<void()>& step, int killAt = 0) {
  ::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    killAtFileCall(killAt);
    try {
      step();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return false;
  if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    ADD_FAILURE() << "the step failed on its own, status " << status << ", kill at call " << killAt;
  return true;
}

// `prepare` makes the files as they are before the step, `check(call, finished)` looks at
// what the run killed at that call left (finished: the run ended without being killed).
// Returns the number of runs.
inline int killAtEachFileCall(const std::function<void()>& prepare, const std::function<void()>& step,
                              const std::function<void(int call, bool finished)>& check) {
  constexpr int kMostCalls = 500;
  for (int call = 1; call <= kMostCalls; ++call) {
    prepare();
    const bool killed = !runInChild(step, call);
    check(call, !killed);
    if (!killed) return call;
  }
  ADD_FAILURE() << "the step never ended by itself";
  return kMostCalls;
}

}  // namespace dos
