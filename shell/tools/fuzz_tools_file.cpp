// Fuzz target: KZ_TOOLS.DAT of arbitrary bytes through listing, finding, reading, saving
// and running its tools.
//
// The first input byte picks the answers and modes of the runs and whether the save
// compacts; the rest is the file (see tools::fuzzing::fileOf). Each listed tool is loaded
// and run by the engine; the first tool saved anew reads back as saved. The bytes are also
// imported as a batch file.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/record_file.h"
#include "shell/tools/fuzz_home.h"
#include "shell/tools/tool_engine.h"
#include "shell/tools/tools_file.h"

namespace {

using tools::fuzzing::require;

// Loads from the real file. The options byte picks Enter or Esc for the questions, safety
// and debug mode and the number of tagged files. The batch must be started, written and
// closed (or launched) in that order, once per run.
class CheckingHost : public tools::RunHost {
 public:
  CheckingHost(core::Shell& shell, tools::DataFiles& files, uint8_t options)
      : shell_(shell), files_(files), options_(options) {}
  bool loadTool(std::string_view name, tools::ToolHeader& header, std::vector<tools::ToolLine>& lines) override {
    return tools::loadTool(shell_, files_, name, header, lines);
  }
  bool showMessage(std::string_view, bool escAllowed) override { return !escAllowed || !(options_ & 0x02); }
  bool askInput(std::string_view, std::string& text, size_t length) override {
    text = "INPUT.TXT";
    text.resize(std::min<size_t>(text.size(), length));
    return !(options_ & 0x02);
  }
  bool askPassword(std::string_view stored) override { return tools::passwordMatches(stored, "SECRET"); }
  std::optional<char> chooseInputSource() override { return 'I'; }
  bool safetyMode() override { return options_ & 0x04; }
  bool debugMode() override { return options_ & 0x08; }
  void goToPage(std::string_view) override {}
  std::string variable(char letter) override { return vars_[static_cast<uint8_t>(letter)]; }
  void setVariable(char letter, std::string value) override { vars_[static_cast<uint8_t>(letter)] = std::move(value); }
  std::string currentFileName() override { return file_; }
  void setCurrentFileName(std::string value) override { file_ = std::move(value); }
  bool beginTaggedFiles() override {
    require(!iterating_);
    tagged_ = 0;
    iterating_ = taggedCount() > 0;
    return iterating_;
  }
  bool lastTaggedFile() override { return tagged_ + 1 == taggedCount(); }
  bool nextTaggedFile() override {
    require(iterating_);
    return ++tagged_ < taggedCount();
  }
  void endTaggedFiles() override {
    require(iterating_);
    iterating_ = false;
    file_ = "CURSOR.TXT";
  }
  void startBatch() override {
    require(!open_);
    open_ = true;
    batch_ = "@ECHO off\r\n";
  }
  void appendBatch(std::string_view text) override {
    require(open_ && text.ends_with("\r\n"));
    batch_ += text;
  }
  void closeBatch() override {
    require(open_);
    open_ = false;
  }
  void launch(tools::MemoryMode) override {
    require(open_ && batch_.size() > 11);  // something beyond the first line
    open_ = false;
  }
  void runEnded() override { require(settled()); }
  // No batch left open, no walk over the tagged files left running.
  bool settled() const { return !open_ && !iterating_; }

 private:
  int taggedCount() const { return (options_ >> 4) & 3; }

  core::Shell& shell_;
  tools::DataFiles& files_;
  uint8_t options_;
  std::string vars_[256];
  std::string file_ = "CURSOR.TXT";
  std::string batch_;
  bool open_ = false;
  bool iterating_ = false;
  int tagged_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // A tool header's " T" 0xFE and its name of 14.
  tools::fuzzing::FuzzHome home(data, size, tools::kToolsFileName, {" T\xFE", 14});
  const uint8_t options = home.options;
  core::Shell& shell = home.shell;
  tools::DataFiles files;
  files.tools = home.open(tools::kToolsFileName);

  std::vector<std::string> names = tools::listTools(shell, files);
  CheckingHost host(shell, files, options);
  for (size_t i = 0; i < names.size() && i < 8; ++i) {
    tools::ToolHeader header;
    std::vector<tools::ToolLine> lines;
    if (tools::loadTool(shell, files, names[i], header, lines)) {
      for (const tools::ToolLine& l : lines) require(l.text.size() <= tools::kToolLineTextLength);
    }
    tools::ToolEngine engine(host);
    tools::RunOptions run;
    run.alt = (options & 1) != 0;
    engine.run(names[i], run);
    require(host.settled());
  }

  // The same bytes as a batch file to import: 20 lines at most, 132 characters each.
  home.folder.file("IMPORT.BAT", std::string(home.bytes));
  std::vector<tools::ToolLine> imported;
  tools::ImportResult result = tools::importBatchFile("C:\\IMPORT.BAT", imported);
  require(result != tools::ImportResult::CannotOpen && imported.size() <= tools::kToolLineSlots);
  for (const tools::ToolLine& l : imported) require(l.type == '#' && l.text.size() <= tools::kToolLineTextLength);

  // Replacing a tool (deleting the old record, perhaps compacting) keeps what was saved,
  // unless the damaged file holds the name twice (then the older copy is found first).
  std::string name = names.empty() ? std::string("FUZZ SAVED") : names[0];
  bool once = tools::fuzzing::occurrences(home.file, tools::toolKey(name)) <= 1;
  std::vector<tools::ToolLine> saved = {{tools::kConditionBase, 'D', "saved by the fuzzer"},
                                        {tools::kConditionBase | tools::kPauseAfter, '#', "copy %d\\%i %t"}};
  if (options & 0x80) shell.settings.setDeletedTools(tools::kToolCompactionLimit - 1);
  tools::saveTool(shell, files, {name, tools::kRunForAllTagged}, saved);
  tools::ToolHeader header;
  std::vector<tools::ToolLine> lines;
  require(tools::loadTool(shell, files, name, header, lines));
  if (!once) {
    core::closeFile(files.tools);
    return 0;
  }
  require(header.flags == tools::kRunForAllTagged && lines.size() == saved.size());
  for (size_t i = 0; i < lines.size(); ++i) require(lines[i].text == saved[i].text && lines[i].type == saved[i].type);
  core::closeFile(files.tools);
  return 0;
}
