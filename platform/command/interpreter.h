// The command interpreter: its state (echo, errorlevel, the chain of running batch files)
// and the execution of command lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/command/batch_file.h"

namespace command {

// The longest command line DOS accepts (its buffer holds 127 characters and the CR).
constexpr size_t kMaxLineLength = 127;

class Interpreter {
 public:
  // A line typed at the prompt or given after /C: no % substitution, then the batch
  // files it starts run to their end.
  void runCommandLine(std::string_view line);
  // The prompt loop; returns after EXIT or at the end of input.
  void interactive();
  // One command, already substituted; `call` when CALL started it.
  void execute(std::string_view line, bool call = false);
  // Runs lines of the batch chain until no more than `floor` batch files are left
  // running, or EXIT was given.
  void runBatches(size_t floor = 0);
  size_t batchDepth() const { return batches_.size(); }
  // PROMPT's text with its codes, "C:\DIR>" when not set.
  std::string prompt() const;
  // The batch file whose line is running, or nullptr at the prompt.
  BatchFile* currentBatch() { return batches_.empty() ? nullptr : &batches_.back(); }
  // Leaves the running batch file (a missing label does this).
  void endCurrentBatch();
  // Ends every running batch file; nothing more of them runs until the next command line.
  void abandonBatches();
  bool batchesAbandoned() const { return abandoned_; }
  // Starts a batch file: CALL stacks it, otherwise it takes the place of the running one.
  void startBatch(const std::string& dosPath, const std::string& typedName, std::string_view tail, bool call);

  bool echo = true;
  int errorlevel = 0;
  bool exitRequested = false;
  // Ctrl+C or Ctrl+Break was seen (a key at PAUSE, or a program it ended): the batch
  // asks whether to stop before its next line.
  bool breakRequested = false;

 private:
  void runBatchLine(const std::string& raw);
  // "Terminate batch job (Y/N)?"; true when the answer was yes.
  bool confirmTerminate();
  void runPipeline(const std::vector<std::string>& parts);
  void runSimple(std::string_view line, bool call);
  void runExternal(const std::string& name, std::string_view tail, bool call);
  // A DOS executable, under DOSBox: its errorlevel, or Ctrl+C's break, as for any program.
  void runDosProgram(const std::string& dosPath, std::string_view tail);
  void popBatch();

  std::vector<BatchFile> batches_;
  bool abandoned_ = false;
};

}  // namespace command
