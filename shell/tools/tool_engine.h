// Running a tool: its lines by type and condition, imbeds, passes over tagged files, launch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/tools/tool_record.h"

namespace tools {

// "Tool '...' could not be Found!" with the name in the quotes.
std::string toolNotFoundText(std::string_view name);

// What a run needs from the rest of the shell. The shell implements it over its message
// box, the tools file, the run batch, the file window and the variables; tests fake it.
class RunHost {
 public:
  virtual ~RunHost() = default;

  // The live tool of that name with its command lines, or false.
  virtual bool loadTool(std::string_view name, ToolHeader& header, std::vector<ToolLine>& lines) = 0;

  // A message with Enter only (escAllowed false) or Enter and Esc; false means Esc.
  virtual bool showMessage(std::string_view text, bool escAllowed) = 0;
  // A prompt with a field of `length` characters holding `text`; false means Esc.
  virtual bool askInput(std::string_view prompt, std::string& text, size_t length) = 0;
  // Asks for the password of a P line and checks it (showing the refusal itself).
  virtual bool askPassword(std::string_view stored) = 0;
  // The input-source question of an Alt start: 'M', 'I', '1', '2', 'O', 'N', or nothing (Esc).
  virtual std::optional<char> chooseInputSource() = 0;

  virtual bool safetyMode() = 0;
  virtual bool debugMode() = 0;
  // Goes to the first page whose name begins with the text (the host reports a miss).
  virtual void goToPage(std::string_view prefix) = 0;

  // Variables other than %I: 1 2 O U W T D M Z A R.
  virtual std::string variable(char letter) = 0;
  virtual void setVariable(char letter, std::string value) = 0;
  // The current file's name as the file window shows it (the file being processed while
  // the tagged files are walked); an S line setting %I there renames nothing on disk.
  virtual std::string currentFileName() = 0;
  virtual void setCurrentFileName(std::string value) = 0;

  // The tagged-file iteration: begin (false when nothing is tagged), whether the file
  // being processed is the last, advance (false at the end), end (restores the current file).
  virtual bool beginTaggedFiles() = 0;
  // After a begin that found tags: false when every tagged file had gone from the disk
  // since it was listed (the host said so for each), so the run has no file to act on.
  virtual bool taggedFilesLeft() { return true; }
  virtual bool lastTaggedFile() = 0;
  virtual bool nextTaggedFile() = 0;
  virtual void endTaggedFiles() = 0;

  // KZ_RUNX.BAT.
  virtual void startBatch() = 0;
  virtual void appendBatch(std::string_view textWithCrLf) = 0;
  virtual void closeBatch() = 0;
  // Runs the collected batch: Remove ends the shell for the start batch; the others run it
  // with the shell in memory (KeepRefresh and KeepOdd re-read the file window after).
  virtual void launch(MemoryMode mode) = 0;
  // Every run ends here, launched or not.
  virtual void runEnded() = 0;
};

struct RunOptions {
  bool alt = false;            // Alt+hotkey / Alt+Enter: ask for the input source
  bool keepInputs = false;     // context help: no question, %U and %W kept
  bool forceInMemory = false;  // context help: run the batch with the shell kept
  bool emptyI = false;         // jobs: %I is empty for the run
};

class ToolEngine;
// What a line of one type does in a run: the line, its text without trailing spaces, the
// imbed level (kLineTypes holds one per type).
using LineRun = void (ToolEngine::*)(const ToolLine& line, const std::string& text, int level);

struct RunOutcome {
  bool launched = false;
  MemoryMode mode = MemoryMode::Keep;
};

class ToolEngine {
 public:
  explicit ToolEngine(RunHost& host) : host_(host) {}
  RunOutcome run(std::string_view toolName, const RunOptions& options = {});

  // What %I stands for at the moment.
  std::string textOfI();

  // The line types' runs.
  void runDosCommand(const ToolLine& line, const std::string& text, int level);
  void runPassword(const ToolLine& line, const std::string& text, int level);
  void runSet(const ToolLine& line, const std::string& text, int level);
  void runGoToPage(const ToolLine& line, const std::string& text, int level);
  void runImbed(const ToolLine& line, const std::string& text, int level);
  void runInput(const ToolLine& line, const std::string& text, int level);
  void runKeyStuff(const ToolLine& line, const std::string& text, int level);
  void runMessage(const ToolLine& line, const std::string& text, int level);

 private:
  enum class ISource { CurrentFile, Variable, Empty, Argument };
  struct Source {
    ISource kind = ISource::CurrentFile;
    char letter = 0;  // for Variable
    int level = 0;    // for Argument
  };

  bool enterTool(std::string_view name, int level, std::vector<ToolLine>& lines);
  void runLines(const std::vector<ToolLine>& lines, int level);
  bool executes(uint8_t condition, int level);
  void imbed(std::string_view text, int level);
  void abort();
  bool answerAllowed(std::string_view answer);
  void assignI(std::string value);
  std::string variableText(char letter);
  std::string expand(std::string_view text);

  RunHost& host_;
  Source source_;
  std::string arguments_[4];
  uint8_t memoryMode_ = 3;
  bool repeat_ = true;
  bool firstPass_ = true;
  bool stop_ = false;
  bool abandoned_ = false;
  bool collected_ = false;
  bool iterating_ = false;
};

}  // namespace tools
