// Holds the session's alternate screen while a batch file's programs come and go.
#pragma once

#include <string>

namespace screen {

// The session's mark in the environment.
constexpr const char* kSessionVariable = "VORTALIX_TERMINAL_SESSION";
// A program started inside a session finds the mark: the screen is the first program's.
bool insideTerminalSession();

// The first program on a terminal enters the alternate screen and marks the session in
// VORTALIX_TERMINAL_SESSION for its children; a program that finds the mark leaves the
// screen alone. The one that marked the session leaves the alternate screen at its end.
class TerminalSession {
 public:
  // On stdout when it is a tty and no session is marked yet; otherwise does nothing.
  TerminalSession();
  // On the given descriptor (not owned) with the terminfo entry term (empty: $TERM).
  TerminalSession(int fd, const std::string& term);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool owns() const { return owns_; }

 private:
  void begin(int fd, const std::string& term);

  int fd_ = -1;
  bool owns_ = false;
  std::string leave_;
};

}  // namespace screen
