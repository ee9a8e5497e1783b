// Redirection of one command: taking "> file", ">> file" and "< file" out of its line,
// and pointing standard input and output at those files while it runs.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace command {

struct Redirection {
  std::string command;  // the line without its redirections
  std::string input;    // "< file"
  std::string output;   // "> file" or ">> file"
  bool append = false;
};

// False (with the line unchanged) when an operator has no file name after it.
bool parseRedirection(std::string_view line, Redirection& r);
// The line cut at each '|' outside quotes.
std::vector<std::string> splitPipeline(std::string_view line);

// Standard input is not the interpreter's own: "<" or a pipe gave it to this command.
bool inputRedirected();

// Holds standard input/output redirected to DOS files until destroyed.
class RedirectScope {
 public:
  RedirectScope() = default;
  RedirectScope(const RedirectScope&) = delete;
  RedirectScope& operator=(const RedirectScope&) = delete;
  ~RedirectScope();

  // The DOS message when a file cannot be opened or created, else empty.
  std::string apply(const Redirection& r);
  // Standard input or output from an already open host descriptor (pipes).
  void useInputFd(int fd);
  void useOutputFd(int fd);

 private:
  int savedIn_ = -1;
  int savedOut_ = -1;
  // The output file as it was opened, to tell at the end whether it was written.
  std::string outputHost_;
  int64_t outputSize_ = 0;
  struct timespec outputTime_ {};
};

}  // namespace command
