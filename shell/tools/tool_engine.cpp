// Running a tool: its lines by type and condition, imbeds, passes over tagged files, launch.
#include "shell/tools/tool_engine.h"

#include "platform/text/trim.h"
#include "shell/tools/line_types.h"
#include "shell/tools/variables.h"

namespace tools {

using text::trimRight;

namespace {

constexpr int kMaxImbedLevel = 3;
constexpr size_t kInputLength = 65;
constexpr size_t kArgumentLength = 65;

constexpr std::string_view kToolNotFound = "Tool '                could not be Found!";
constexpr std::string_view kImbedNotFound =
    "Imbedded tool '                could not be found. Operation aborted.";
constexpr std::string_view kNotInSafetyMode =
    "The tool you are trying to run has been set up so that it can not be run while in safety mode.";
constexpr std::string_view kImbedLimit = "Maximum level of tool imbeds is 3. Imbed ignored!";
constexpr std::string_view kInvalidCommand = "Invalid Command in Tool. It will be ignored!";
constexpr std::string_view kInputPrompt = "Enter Input for Tool:";
constexpr std::string_view kRedirectInSafetyMode =
    "Input holding |, < or > is not accepted while in safety mode. Operation aborted.";

// The name and its closing quote written over the blank field after the opening quote.
std::string withName(std::string_view templ, std::string_view name) {
  std::string text(templ);
  size_t at = text.find('\'') + 1;
  std::string field = std::string(name.substr(0, kToolNameLength)) + "'";
  // Replaces as many characters as it writes, so the text keeps its length: NOSUCH' takes the
  // place of 7 blanks and the words after the field stay in their column.
  text.replace(at, field.size(), field);
  return text;
}

}  // namespace

std::string toolNotFoundText(std::string_view name) { return withName(kToolNotFound, name); }

// An answer reaches the DOS line as typed, so in safety mode a pipe or a redirection in it
// could run or overwrite what no safe tool meant to.
bool ToolEngine::answerAllowed(std::string_view answer) {
  if (!host_.safetyMode() || answer.find_first_of("|<>") == std::string_view::npos) return true;
  host_.showMessage(kRedirectInSafetyMode, false);
  return false;
}

std::string ToolEngine::textOfI() {
  switch (source_.kind) {
    case ISource::CurrentFile:
      return host_.currentFileName();
    case ISource::Variable:
      return host_.variable(source_.letter);
    case ISource::Argument:
      return arguments_[source_.level];
    case ISource::Empty:
      break;
  }
  return {};
}

void ToolEngine::assignI(std::string value) {
  switch (source_.kind) {
    case ISource::CurrentFile:
      host_.setCurrentFileName(std::move(value));
      break;
    case ISource::Variable:
      host_.setVariable(source_.letter, std::move(value));
      break;
    case ISource::Argument:
      arguments_[source_.level] = std::move(value);
      break;
    case ISource::Empty:
      break;
  }
}

std::string ToolEngine::variableText(char letter) { return letter == 'I' ? textOfI() : host_.variable(letter); }

std::string ToolEngine::expand(std::string_view text) {
  return expandVariables(text, [this](char letter) { return variableText(letter); });
}

// Clearing collected_ is what keeps commands already in the batch from being launched; stop_ alone
// would end the lines but still launch them, as a refused password does.
void ToolEngine::abort() {
  stop_ = true;
  collected_ = false;
}

RunOutcome ToolEngine::run(std::string_view toolName, const RunOptions& options) {
  std::string name = trimRight(toolName);
  if (name.empty()) return {};

  source_ = {};
  // Starts with both low bits set because enterTool only ever clears bits: modes 3 and then 0 give
  // 3 & 0 = 0.
  memoryMode_ = 3;
  repeat_ = true;
  firstPass_ = true;
  stop_ = abandoned_ = collected_ = iterating_ = false;
  if (!options.keepInputs) {
    host_.setVariable('U', "");
    host_.setVariable('W', "");
  }
  if (options.emptyI) source_.kind = ISource::Empty;

  // Comes after the emptyI default, so an answer given here replaces it.
  if (options.alt && !options.keepInputs) {
    std::optional<char> choice = host_.chooseInputSource();
    if (!choice) {
      host_.runEnded();
      return {};
    }
    if (*choice == 'M') {
      std::string u = host_.variable('U');
      if (!host_.askInput(kInputPrompt, u, kInputLength) || !answerAllowed(u)) {
        host_.runEnded();
        return {};
      }
      host_.setVariable('U', trimRight(u));
      source_ = {ISource::Variable, 'U'};
    } else if (*choice == '1' || *choice == '2' || *choice == 'O') {
      source_ = {ISource::Variable, *choice};
    } else if (*choice == 'N') {
      source_.kind = ISource::Empty;
    } else {
      source_.kind = ISource::CurrentFile;
    }
  }

  host_.startBatch();
  std::vector<ToolLine> lines;
  if (enterTool(name, 0, lines)) {
    iterating_ = source_.kind == ISource::CurrentFile && host_.beginTaggedFiles();
    if (iterating_ && !host_.taggedFilesLeft()) abort();
    while (!stop_) {
      runLines(lines, 0);
      firstPass_ = false;
      // nextTaggedFile stands last because it moves on to another file; the tests before it must
      // first rule out another pass. An imbed may have cleared repeat_ during this one.
      if (abandoned_ || stop_ || !iterating_ || !repeat_ || !host_.nextTaggedFile()) break;
    }
  }
  if (iterating_) host_.endTaggedFiles();
  iterating_ = false;

  RunOutcome outcome;
  if (abandoned_ || !collected_) {
    host_.closeBatch();
  } else {
    outcome.launched = true;
    outcome.mode = options.forceInMemory ? MemoryMode::Keep : static_cast<MemoryMode>(memoryMode_);
    host_.launch(outcome.mode);
  }
  if (options.emptyI) source_.kind = ISource::CurrentFile;
  host_.runEnded();
  return outcome;
}

bool ToolEngine::enterTool(std::string_view name, int level, std::vector<ToolLine>& lines) {
  ToolHeader header;
  lines.clear();
  if (!host_.loadTool(name, header, lines)) {
    host_.showMessage(level == 0 ? toolNotFoundText(name) : withName(kImbedNotFound, name), false);
    abort();
    return false;
  }
  // Each tool entered, imbeds included, can take away memory mode bits or the repeat but not give
  // them back, so the most restrictive tool decides for the run.
  memoryMode_ &= header.flags & kMemoryModeBits;
  repeat_ = repeat_ && (header.flags & kRunForAllTagged);
  // Checked for every tool as it is entered, so a tool marked safe cannot bring in an unmarked one
  // through an imbed.
  if (host_.safetyMode() && !(header.flags & kSafeTool)) {
    host_.showMessage(kNotInSafetyMode, false);
    abandoned_ = true;
    abort();
    return false;
  }
  return true;
}

// The first condition bit found in this order decides alone; later bits in the same line are not
// looked at. Without a tagged walk a final-file line runs at level 0, and a %W shorter than two
// characters never matches.
bool ToolEngine::executes(uint8_t condition, int level) {
  if (condition & kIfNotNested) return level == 0;
  if (condition & kIfNested) return level >= 1;
  if (condition & kFinalFileOnly) return level == 0 && (!iterating_ || host_.lastTaggedFile());
  if (condition & kIfWMatches) {
    std::string w = host_.variable('W');
    return w.size() >= 2 && w[0] == w[1];
  }
  if (condition & kOnceForAll) return firstPass_;
  return true;
}

void ToolEngine::runLines(const std::vector<ToolLine>& lines, int level) {
  for (const ToolLine& line : lines) {
    // Tested before each line because the previous one, or an imbed inside it, may have ended the
    // run; this unwinds all levels.
    if (stop_) return;
    std::string text = trimRight(line.text);
    if (!executes(line.condition, level)) continue;
    const LineType* type = lineType(line.type);
    if (!type) {
      if (!host_.showMessage(kInvalidCommand, true)) abort();
    } else if (type->run) {
      (this->*type->run)(line, text, level);
    }
  }
}

void ToolEngine::runDosCommand(const ToolLine& line, const std::string& text, int) {
  host_.appendBatch(expandBatchLine(text, [this](char letter) { return variableText(letter); }));
  collected_ = true;
  if ((line.condition & kPauseAfter) || host_.debugMode()) host_.appendBatch("PAUSE\r\n");
}

// A refusal leaves collected_ as it is, so commands placed before the password line are still
// launched.
void ToolEngine::runPassword(const ToolLine&, const std::string& text, int) {
  if (!host_.askPassword(text)) stop_ = true;
}

void ToolEngine::runSet(const ToolLine&, const std::string& text, int) {
  auto assignment = parseSetLine(text, [this](char letter) { return variableText(letter); });
  if (!assignment) return;
  if (assignment->letter == 'I')
    assignI(std::move(assignment->value));
  else
    host_.setVariable(assignment->letter, std::move(assignment->value));
}

void ToolEngine::runGoToPage(const ToolLine&, const std::string& text, int) {
  stop_ = true;
  collected_ = false;
  repeat_ = false;
  host_.goToPage(text);
}

void ToolEngine::runImbed(const ToolLine&, const std::string& text, int level) { imbed(text, level); }

// The line's type is itself the letter of the variable to fill, and its present value is offered
// in the field. Esc or a refused answer aborts without storing anything.
void ToolEngine::runInput(const ToolLine& line, const std::string& text, int) {
  std::string value = host_.variable(line.type);
  if (!host_.askInput(expand(text), value, kInputLength) || !answerAllowed(value))
    abort();
  else
    host_.setVariable(line.type, trimRight(value));
}

// The text is expanded here and again as the imbed's argument, so a percent sign must be written
// four times to survive: b%%%% becomes b%%, then b%.
void ToolEngine::runKeyStuff(const ToolLine&, const std::string& text, int level) {
  imbed("SYS_KEYSTUFF," + expand(text), level);
}

void ToolEngine::runMessage(const ToolLine&, const std::string& text, int) {
  if (!host_.showMessage(expand(text), true)) abort();
}

void ToolEngine::imbed(std::string_view text, int level) {
  // The top tool is level 0, so inner runs from 1 to 3 and stays within the four entries of
  // arguments_.
  if (level >= kMaxImbedLevel) {
    if (!host_.showMessage(kImbedLimit, true)) abort();
    return;
  }
  Source parent = source_;
  int inner = level + 1;
  size_t comma = text.find(',');
  std::string name(text.substr(0, comma).substr(0, kToolNameLength));
  std::string argument = comma == std::string_view::npos ? std::string() : std::string(text.substr(comma + 1));
  std::string expanded = expand(argument);
  if (expanded.size() > kArgumentLength) expanded.resize(kArgumentLength);
  arguments_[inner] = std::move(expanded);
  source_ = {ISource::Argument, 0, inner};
  std::vector<ToolLine> lines;
  if (enterTool(trimRight(name), inner, lines)) runLines(lines, inner);
  source_ = parent;
}

}  // namespace tools
