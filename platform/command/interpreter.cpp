// Running command lines and batch files: substitution, echo, redirection, pipes,
// internal commands and the search for programs.
#include "platform/command/interpreter.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/command/commands.h"
#include "platform/command/console_break.h"
#include "platform/command/console_key.h"
#include "platform/command/console_line.h"
#include "platform/command/console_out.h"
#include "platform/command/dos_programs.h"
#include "platform/command/dos_text.h"
#include "platform/command/dosbox_run.h"
#include "platform/command/expand.h"
#include "platform/command/messages.h"
#include "platform/command/program_search.h"
#include "platform/command/program_words.h"
#include "platform/command/prompt_text.h"
#include "platform/command/redirection.h"
#include "platform/command/usage_text.h"
#include "platform/dos/dos.h"
#include "platform/text/utf8.h"

namespace command {

namespace {

// Used for typed lines and for batch lines after expansion. A line over the limit is dropped as a
// whole, never cut and run.
constexpr std::string_view kLineTooLong = "Line too long";
// How many batch files may be running at once, CALLed ones included.
constexpr size_t kMaxBatchNesting = 64;

// An empty TMPDIR counts as unset. Otherwise the pipe files would be made in the root folder.
std::string tempFolder() {
  const char* t = std::getenv("TMPDIR");
  return t && *t ? t : "/tmp";
}

// An argument that names an existing DOS file or folder reaches a host program as its
// host path; anything else as UTF-8 text.
std::string hostArgument(const std::string& arg) {
  uint8_t attr = 0;
  std::string host;
  if (!arg.empty() && dos::getAttributes(arg, attr) == dos::Error::None &&
      dos::hostPath(arg, host) == dos::Error::None)
    return host;
  return text::toUtf8(arg);
}

}  // namespace

std::string Interpreter::prompt() const {
  auto spec = dos::getEnv("PROMPT");
  return expandPrompt(spec ? *spec : kDefaultPrompt);
}

// A batch named on the line is only put on batches_ by execute; its lines run in runBatches
// afterwards. Clearing abandoned_ first lets batches start again after an earlier one was given
// up.
void Interpreter::runCommandLine(std::string_view line) {
  abandoned_ = false;
  if (line.size() > kMaxLineLength) {
    outLine(kLineTooLong);
    return;
  }
  execute(line);
  runBatches();
}

// Runs until no more than `floor` batches are left. With a floor of 1, the batches above the first
// one run to their end, and the first is left for the caller to go on with.
void Interpreter::runBatches(size_t floor) {
  while (batches_.size() > floor && !exitRequested) {
    if (abandoned_) {
      batches_.clear();
      return;
    }
    if (takeBreak()) {
      out("\r\n");  // after the ^C the terminal showed
      breakRequested = true;
    }
    // Set by the key itself or by runSimple when a program ended through Ctrl+C. It is cleared
    // before the question, so that answering N lets the batch go on without being asked again.
    if (breakRequested) {
      breakRequested = false;
      if (confirmTerminate()) {
        abandonBatches();
        return;
      }
    }
    BatchFile& b = batches_.back();
    if (b.next >= b.lines.size()) {
      popBatch();
      continue;
    }
    // The line is copied and `next` moved on before it runs. The line may start another batch,
    // which replaces this entry or makes the vector move, and `b` is then no longer valid. A
    // CALLed batch also returns to the right line this way.
    std::string raw = b.lines[b.next++];
    runBatchLine(raw);
  }
}

bool Interpreter::confirmTerminate() {
  out("Terminate batch job (Y/N)?");
  for (;;) {
    auto k = readConsoleKey();
    char c = k ? static_cast<char>(k->code) : 'Y';  // no one left to answer: stop
    if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') {
      out(std::string(1, c) + "\r\n");
      return c == 'y' || c == 'Y';
    }
  }
}

// Gives back the echo state from before the batch, so an ECHO OFF inside it ends with it.
void Interpreter::popBatch() {
  echo = batches_.back().echoBefore;
  batches_.pop_back();
}

void Interpreter::endCurrentBatch() {
  if (!batches_.empty()) popBatch();
}

// The first entry holds the echo state from before the outermost batch, which is the one to return
// to when all end at once. abandoned_ then keeps startBatch from loading more until the next typed
// line.
void Interpreter::abandonBatches() {
  if (!batches_.empty()) echo = batches_.front().echoBefore;
  batches_.clear();
  abandoned_ = true;
}

// Labels are looked for before expansion, the @ after it. A variable can thus bring in an @ that
// silences the line, but not turn the line into a label.
void Interpreter::runBatchLine(const std::string& raw) {
  std::string_view text = trimLeft(raw);
  if (text.empty() || text.front() == ':') return;  // labels are never run or shown
  const BatchFile& b = batches_.back();
  std::string line = expandBatchLine(text, b, [](std::string_view name) { return dos::getEnv(name); });
  std::string_view view = trimLeft(line);
  bool quiet = false;
  while (!view.empty() && view.front() == '@') {
    quiet = true;
    view = trimLeft(view.substr(1));
  }
  if (trim(view).empty()) return;
  if (echo && !quiet) {
    out("\r\n");
    outLine(prompt() + std::string(view));
  }
  // Measured after expansion, because variables can make a short line long.
  if (view.size() > kMaxLineLength) {
    outLine(kLineTooLong);
    return;
  }
  execute(view);
}

void Interpreter::execute(std::string_view line, bool call) {
  line = trimLeft(line);
  while (!line.empty() && line.front() == '@') line = trimLeft(line.substr(1));
  if (trim(line).empty()) return;
  CommandWord w = splitCommandWord(line);
  // Such a command gets its line untouched, before any splitting at pipes or redirections, so it
  // can deal with those characters itself.
  if (w.internal && !w.internal->redirects) {
    if (wantsHelpFirst(w.rest))
      showUsage(w.internal->usage);
    else
      w.internal->run(*this, w.rest);
    return;
  }
  auto parts = splitPipeline(line);
  if (parts.size() > 1)
    runPipeline(parts);
  else
    runSimple(line, call);
}

// The parts run one after another, not side by side. Each writes its output to a temporary file,
// which the next one reads as its input.
void Interpreter::runPipeline(const std::vector<std::string>& parts) {
  int previous = -1;
  for (size_t i = 0; i < parts.size() && !exitRequested; ++i) {
    RedirectScope scope;
    if (previous >= 0) scope.useInputFd(previous);
    // The scope has been handed this descriptor, so it must not be closed again at the end.
    previous = -1;
    if (i + 1 < parts.size()) {
      std::string name = tempFolder() + "/doscmd-pipe-XXXXXX";
      int fd = ::mkstemp(name.data());
      if (fd < 0) {
        outLine("Intermediate file error during pipe");
        return;
      }
      // Opening the file a second time gives the reader a position of its own, at the start,
      // however far the writer gets. With both ends open the name can be removed at once, and the
      // data lasts until they are closed.
      previous = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
      ::unlink(name.c_str());
      scope.useOutputFd(fd);
    }
    runSimple(parts[i], false);
  }
  // Still open only if an exit request ended the loop before the next part took it.
  if (previous >= 0) ::close(previous);
}

void Interpreter::runSimple(std::string_view line, bool call) {
  Redirection r;
  if (!parseRedirection(line, r)) {
    outLine(kSyntaxError);
    return;
  }
  CommandWord w = splitCommandWord(r.command);
  if (w.name.empty() && !w.internal) {
    outLine(kBadCommand);
    return;
  }
  if (w.internal) {
    RedirectScope scope;
    if (auto msg = scope.apply(r); !msg.empty()) {
      outLine(msg);
      return;
    }
    if (wantsHelpFirst(w.rest) && !w.internal->usage.empty())
      showUsage(w.internal->usage);
    else
      w.internal->run(*this, w.rest);
    return;
  }
  // Only a word standing alone can change the drive; with anything after it, it is looked up as a
  // program.
  if (trim(w.rest).empty() && changeDriveCommand(w.name)) return;
  auto found = findProgram(w.name);
  if (!found) {
    outLine(kBadCommand);
    return;
  }
  if (found->kind == FoundProgram::Kind::Batch) {
    // Redirection does not outlive the line, and a batch runs after it: DOS ignores it too.
    startBatch(found->path, w.name, w.rest, call);
    return;
  }
  int level = 0;
  dos::Error e = dos::Error::None;
  {
    // The scope closes before the messages further down, so they go to the console and not into
    // the program's output file.
    RedirectScope scope;
    if (auto msg = scope.apply(r); !msg.empty()) {
      outLine(msg);
      return;
    }
    if (found->kind == FoundProgram::Kind::Platform) {
      if (wantsHelp(w.rest)) {
        showUsage(findDosProgram(found->path)->usage);
        errorlevel = 0;
      } else {
        errorlevel = findDosProgram(found->path)->run(*this, w.rest);
      }
      return;
    }
    if (found->kind == FoundProgram::Kind::Program && runsUnderDosbox(found->path)) {
      runDosProgram(found->path, w.rest);
      return;
    }
    std::vector<std::string> args = dos::splitCommandTail(w.rest);
    // Only host programs get translated paths; the others receive the DOS names as typed.
    if (found->kind == FoundProgram::Kind::Host)
      for (auto& a : args) a = hostArgument(a);
    e = dos::execArgs(found->path, args, level);
  }
  if (e == dos::Error::InvalidFormat) {
    outLine("Error in EXE file");
    return;
  }
  if (e != dos::Error::None) {
    outLine(kBadCommand);
    return;
  }
  // Reached only when the program ran, so a failed start leaves the old errorlevel.
  errorlevel = level;
  if (int sig = dos::lastExecSignal(); sig == SIGINT)
    breakRequested = true;  // stopped by Ctrl+C, as a DOS program would be
  else if (sig != 0)
    outLine("Abnormal program termination");
}

void Interpreter::runDosProgram(const std::string& dosPath, std::string_view tail) {
  DosboxOutcome run = runUnderDosbox(dosPath, tail);
  if (!run.message.empty()) outLine(run.message);
  // A program that never started leaves the errorlevel as it was.
  if (run.end == DosboxOutcome::End::NotStarted) return;
  errorlevel = run.errorlevel;
  if (run.end == DosboxOutcome::End::Break) breakRequested = true;
}

void Interpreter::startBatch(const std::string& dosPath, const std::string& typedName, std::string_view tail,
                             bool call) {
  if (abandoned_) return;
  // Only CALL makes the stack deeper; without it the new batch takes the place of the running one.
  if (call && batches_.size() >= kMaxBatchNesting) {
    outLine("Insufficient memory");
    abandonBatches();
    return;
  }
  BatchFile b;
  // Loading comes before any change to the stack, so a missing file leaves the running batch in
  // place.
  if (loadBatchFile(dosPath, b) != dos::Error::None) {
    outLine("Batch file missing");
    return;
  }
  b.params.push_back(typedName);
  for (auto& p : splitBatchParameters(tail)) b.params.push_back(p);
  if (!call && !batches_.empty()) {
    // The new batch inherits the saved echo state of the one it replaces, so the end of a chain
    // restores what held before its first batch.
    b.echoBefore = batches_.back().echoBefore;
    batches_.back() = std::move(b);  // control passes for good
  } else {
    b.echoBefore = echo;
    batches_.push_back(std::move(b));
  }
}

void Interpreter::interactive() {
  echo = true;
  while (!exitRequested) {
    if (echo) out("\r\n" + prompt());
    std::optional<std::string> line = readConsoleLine(echo);
    // The end of the input leaves the interpreter just as EXIT does.
    if (!line) return;
    takeBreak();  // a Ctrl+C at the prompt only dropped the line being typed
    runCommandLine(*line);
  }
}

}  // namespace command
