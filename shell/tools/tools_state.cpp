// Running a tool by its slot: the engine over the shell's message box, files and batch.
#include "shell/tools/tools_state.h"

#include "platform/input/keyboard.h"
#include "platform/screen/display.h"
#include "platform/text/trim.h"
#include "shell/core/choose_prompt.h"
#include "shell/core/fatal_error.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_table.h"
#include "shell/core/message_box.h"
#include "shell/core/settings_file.h"
#include "shell/tools/system_tools.h"
#include "shell/tools/tool_password.h"
#include "shell/tools/tool_slots.h"
#include "shell/tools/tools_file.h"
#include "shell/tools/variables.h"

namespace tools {

using text::trimRight;

namespace {


class ShellRunHost : public RunHost {
 public:
  ShellRunHost(core::Shell& shell, ToolsState& tools) : shell_(shell), tools_(tools) {}

  bool loadTool(std::string_view name, ToolHeader& header, std::vector<ToolLine>& lines) override {
    return tools::loadTool(shell_, tools_.dataFiles, name, header, lines);
  }

  bool showMessage(std::string_view text, bool escAllowed) override {
    // False means that Esc ended the box; any other key counts as consent to go on.
    return core::messageBox(shell_, escAllowed ? core::MbEsc : core::MbContinue, text) != input::key::Esc;
  }

  bool askInput(std::string_view prompt, std::string& text, size_t length) override {
    return core::messageBoxInput(shell_, core::MbInput | core::MbEsc, prompt, text, length) != input::key::Esc;
  }

  bool askPassword(std::string_view stored) override {
    return checkToolPassword(shell_, stored, kRunPasswordPrompt);
  }

  // The input-source choice menu on the menu lines: M, I, 1, 2, O, N or Esc.
  std::optional<char> chooseInputSource() override {
    input::discardKeys();
    static constexpr std::string_view kKeys = "MI12ON\x1B";
    size_t chosen = core::choosePrompt(shell_, core::kInputChoiceMenu, kKeys);
    // Esc is the last of the seven keys, index 6, so that index or anything above it means no
    // choice. 'N' at index 5 is a real answer and is returned as such.
    if (chosen >= kKeys.size() - 1) return std::nullopt;
    return kKeys[chosen];
  }

  bool safetyMode() override { return shell_.settings.safetyMode(); }
  bool debugMode() override { return shell_.settings.debug(); }

  void goToPage(std::string_view prefix) override {
    auto index = findPageByPrefix(tools_.pages.names, prefix);
    if (!index) {
      core::messageBox(shell_, core::MbContinue, "Page not found!");
      return;
    }
    writePageIfModified(shell_, tools_.dataFiles, tools_.pages);
    core::WindowRecord& pages = shell_.window(core::kPagesWindow);
    pages.currentIndex = static_cast<uint16_t>(*index + 1);
    pages.cursorRow = static_cast<uint8_t>(pages.top + std::min<int>(*index, pages.listRows() - 1));
    shell_.window(core::kToolsOnPageWindow).currentIndex = 1;
    shell_.window(core::kToolsOnPageWindow).cursorRow = static_cast<uint8_t>(shell_.window(core::kToolsOnPageWindow).top);
    loadCurrentPage(shell_, tools_.dataFiles, tools_.pages);
    // The hotkeys are the new page's from now on: so are both windows, whichever is current.
    core::drawWindow(shell_, pages, core::RedrawContents);
    core::drawWindow(shell_, shell_.window(core::kToolsOnPageWindow), core::RedrawContents);
    core::drawHighlightBars(shell_, core::kPagesWindow);
    core::drawHighlightBars(shell_, core::kToolsOnPageWindow);
    shell_.run.pendingAction = std::max<uint8_t>(shell_.run.pendingAction, core::ActRedrawAll);
  }

  std::string variable(char letter) override { return variableText(shell_, tools_, letter); }

  void setVariable(char letter, std::string value) override { setVariableText(shell_, tools_, letter, std::move(value)); }

  std::string currentFileName() override {
    return tools_.files.currentFileName();
  }
  void setCurrentFileName(std::string value) override {
    tools_.files.setCurrentFileName(std::move(value));
  }

  bool beginTaggedFiles() override { return tools_.files.beginTagged(); }
  bool taggedFilesLeft() override { return tools_.files.taggedFilesLeft(); }
  bool lastTaggedFile() override { return tools_.files.lastTagged(); }
  bool nextTaggedFile() override { return tools_.files.nextTagged(); }
  void endTaggedFiles() override { tools_.files.endTagged(); }

  void startBatch() override { check(tools_.batch.start(shell_.settings.debug(), shell_.settings.safetyMode())); }
  void appendBatch(std::string_view text) override { check(tools_.batch.append(text)); }
  void closeBatch() override { check(tools_.batch.close()); }

  void launch(MemoryMode mode) override {
    if (mode == MemoryMode::Remove) {
      check(tools_.batch.close());
      shell_.run.pendingAction = core::ActRestart;
      return;
    }
    launchInMemory();
    shell_.run.pendingAction = mode == MemoryMode::Keep ? core::ActNone : core::ActRefreshFiles;
  }

  void runEnded() override {
    if (tools_.batch.backup() == BatchBackup::Skip) tools_.batch.setBackup(BatchBackup::Normal);
    if (shell_.run.pendingAction != core::ActRestart) return;
    // Whether the tool's own lines or its caller (SYS_CHANGE) asked for the restart, an
    // unfrozen submenu whose command ran gives way to the main menu in the next shell.
    if (!shell_.settings.menuFrozen(shell_.settings.currentMenu()) && shell_.settings.freezeState() == 1)
      shell_.settings.setCurrentMenu(core::kMainMenu);
    core::saveSettings(shell_);
  }

 private:
  void check(dos::Error e) {
    if (e != dos::Error::None) core::fatalFileError(shell_, "KZ_RUNX.BAT", e);
  }

  void launchInMemory() {
    screen::Screen& video = screen::video();
    screen::SavedBlock saved = video.save({0, 0, video.rows() - 1, screen::kColumns - 1});
    tools_.residentHooks().release();
    video.clear(shell_.colour(settings::ColourItem::DosScreen));
    video.setCursor(0, 0);
    video.setCursorShape(screen::CursorShape::Normal);
    screen::present();
    if (screen::Display* d = screen::display()) d->suspend();
    // The batch's EDIT must not open an editor that can start a program.
    const bool safety = shell_.settings.safetyMode();
    if (safety) dos::setEnv(dos::kSafetyModeVariable, "on");
    tools_.batch.runInMemory();
    if (safety) dos::setEnv(dos::kSafetyModeVariable, "");
    if (screen::Display* d = screen::display()) d->resume();
    tools_.residentHooks().restore();
    // The batch may have left DOS on another drive or directory: the shell's own comes back.
    std::string path = trimRight(shell_.settings.currentPath());
    if (path.size() >= 2 && path[1] == ':') (void)dos::selectDrive(text::upper(path[0]) - 'A');
    if (!path.empty()) (void)dos::changeDirectory(path);
    video.setCursorShape(screen::CursorShape::Hidden);
    video.restore(saved);
    screen::present();
  }

  core::Shell& shell_;
  ToolsState& tools_;
};

}  // namespace

namespace {

// Where each variable's text lives; %I is set through the file window instead.
struct VariablePlace {
  char letter;
  std::string (*get)(core::Shell&, ToolsState&);
  void (*set)(core::Shell&, ToolsState&, std::string);  // nothing for those an S line cannot set here
};

constexpr VariablePlace kVariablePlaces[] = {
    {'I', [](core::Shell&, ToolsState& t) { return t.files.currentFileName(); }, nullptr},
    {'1', [](core::Shell& s, ToolsState&) { return s.settings.variable1(); },
     [](core::Shell& s, ToolsState&, std::string v) { s.settings.setVariable1(v); }},
    {'2', [](core::Shell& s, ToolsState&) { return s.settings.variable2(); },
     [](core::Shell& s, ToolsState&, std::string v) { s.settings.setVariable2(v); }},
    {'O', [](core::Shell& s, ToolsState&) { return s.settings.variableO(); },
     [](core::Shell& s, ToolsState&, std::string v) { s.settings.setVariableO(v); }},
    {'U', [](core::Shell&, ToolsState& t) { return t.userInput; },
     [](core::Shell&, ToolsState& t, std::string v) { t.userInput = std::move(v); }},
    {'W', [](core::Shell&, ToolsState& t) { return t.secondInput; },
     [](core::Shell&, ToolsState& t, std::string v) { t.secondInput = std::move(v); }},
    {'T', [](core::Shell& s, ToolsState&) { return s.settings.targetDirectory(); },
     [](core::Shell& s, ToolsState&, std::string v) { s.settings.setTargetDirectory(v); }},
    {'D', [](core::Shell&, ToolsState& t) { return t.files.currentDirectory(); }, nullptr},
    {'M', [](core::Shell& s, ToolsState&) { return s.settings.fileMask(); }, nullptr},
    {'Z',
     [](core::Shell& s, ToolsState&) {
       std::string home = s.run.homeDir;
       if (!home.empty() && home.back() == '\\') home.pop_back();
       return home;
     },
     nullptr},
    {'A', [](core::Shell&, ToolsState& t) { return t.files.attributes(); }, nullptr},
    {'R', [](core::Shell& s, ToolsState&) { return s.settings.rowCountText(); }, nullptr},
};

constexpr const VariablePlace* placeOf(char letter) {
  for (const VariablePlace& p : kVariablePlaces)
    if (p.letter == letter) return &p;
  return nullptr;
}

constexpr bool everyVariableHasItsPlace() {
  for (const Variable& v : kVariables) {
    const VariablePlace* p = placeOf(v.letter);
    if (!p || (p->set && !v.settable)) return false;
  }
  return std::size(kVariablePlaces) == std::size(kVariables);
}
static_assert(everyVariableHasItsPlace());

}  // namespace

std::string variableText(core::Shell& shell, ToolsState& tools, char letter) {
  const VariablePlace* p = placeOf(letter);
  return p ? p->get(shell, tools) : std::string();
}

void setVariableText(core::Shell& shell, ToolsState& tools, char letter, std::string value) {
  const VariablePlace* p = placeOf(letter);
  if (p && p->set) p->set(shell, tools, std::move(value));
}

std::string slotToolName(const ToolsState& tools, int slot) {
  // Slots count from 1, references from 0: with three references slot 3 is refs[2], and slot 4
  // gives an empty name, which runSlot takes as nothing to run.
  if (slot >= 1 && slot <= kPageSlots)
    return static_cast<size_t>(slot) <= tools.pages.refs.size() ? tools.pages.refs[slot - 1].name : std::string();
  // The table is indexed by distance from kSlotRun, so its order must follow the slot numbers.
  if (slot >= kSlotRun && slot <= kSlotFindFile) return std::string(kSystemSlotTools[slot - kSlotRun]);
  if (slot == kSlotByName) return tools.runByName;
  return {};
}

ResidentHooks& ToolsState::residentHooks() {
  struct None : ResidentHooks {
    void release() override {}
    void restore() override {}
  };
  static None none;
  return residentHooks_ ? *residentHooks_ : none;
}

RunOutcome runSlot(core::Shell& shell, ToolsState& tools, int slot, const RunOptions& options) {
  std::string name = trimRight(slotToolName(tools, slot));
  if (name.empty()) return {};
  // Edit, view and print work on the current file: nothing without a valid one.
  bool needsFile = slot == kSlotEdit || slot == kSlotView || slot == kSlotPrint;
  if (needsFile && !tools.files.checkCurrentFile()) return {};
  if (tools.batch.home().empty()) {
    std::string home = shell.run.homeDir;
    if (!home.empty() && home.back() == '\\') home.pop_back();
    BatchBackup state = tools.batch.backup();
    tools.batch = RunBatch(home);
    tools.batch.setBackup(state);
  }
  ShellRunHost host(shell, tools);
  ToolEngine engine(host);
  return engine.run(name, options);
}

RunOutcome runByName(core::Shell& shell, ToolsState& tools, std::string_view name, const RunOptions& options) {
  tools.runByName = std::string(name.substr(0, kToolNameLength));
  return runSlot(shell, tools, kSlotByName, options);
}

void runSystemChange(core::Shell& shell, ToolsState& tools) {
  shell.run.pendingAction = core::ActRestart;
  tools.files.forgetTags();
  runByName(shell, tools, kChangeTool);
}

RunOutcome runFunctionKey(core::Shell& shell, ToolsState& tools, size_t key) {
  return runByName(shell, tools, shell.settings.functionKeyToolName(key));
}

void runContextHelp(core::Shell& shell, ToolsState& tools, std::string_view section, bool toolEditor) {
  // Cleared so that text from an earlier run does not reach the help tool as %W.
  tools.secondInput.clear();
  tools.userInput = section.empty() ? std::string() : helpSection(section, toolEditor);
  RunOptions options;
  options.keepInputs = true;
  options.forceInMemory = true;
  runSlot(shell, tools, kSlotHelp, options);
}

}  // namespace tools
