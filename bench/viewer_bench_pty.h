// A program run on a pseudo-terminal, watched for text on its screen, with its peak memory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

class PtyProgram {
 public:
  // Starts argv on an 80 x rows terminal with extra environment entries ("NAME=value",
  // or "NAME" to remove one).
  PtyProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             int rows = 25);
  ~PtyProgram();

  // Reads the output until `text` shows up in it (escape sequences removed); false on
  // timeout or when the program ends first. Only output after the last call counts.
  bool waitFor(const std::string& text, std::chrono::milliseconds timeout);
  void send(const std::string& bytes);
  // Waits for the program's end; its peak resident memory in KB.
  long finish();

 private:
  void take(const char* data, size_t n);

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string plain_;  // output since the last waitFor, escapes removed
  std::string pending_;
  char lastChar_ = ' ';
};

}  // namespace bench
