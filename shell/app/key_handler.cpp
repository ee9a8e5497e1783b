// Key handling on the main screen: lower/upper hotkey modes, dispatch, safety, freeze rule.
#include "shell/app/key_handler.h"

#include "shell/app/menu_commands.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/core/message_box.h"
#include "shell/sched/jobs_file.h"
#include "shell/tools/page_record.h"
#include "shell/tools/tool_slots.h"

namespace app {

using namespace core;
namespace {

constexpr std::string_view kSafetyRefused = "The operation you selected is not permitted while in safety mode.";
// Keys that leave an unfrozen submenu open. They are compared after upper-casing, so z counts as
// Z.
constexpr std::string_view kFreezeStays = "Z?\\/<> ,.+\t";
// From this menu number on, plain letters are answers to the menu, so classifyKey does not send
// them to the tool hotkeys whatever the hotkey mode.
constexpr size_t kFirstChoiceMenu = 9;
constexpr uint8_t kEnterScanCode = 0x1C;

bool isLetter(uint16_t k) { return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z'); }

void runTool(App& app, int slot, bool alt) {
  tools::RunOptions opt;
  opt.alt = alt;
  tools::runSlot(app.shell, app.tools, slot, opt);
}

// A tool hotkey: the first reference on the page with that letter.
bool runHotkey(App& app, uint16_t letter, bool alt) {
  std::optional<size_t> i = tools::findReferenceByHotkey(app.tools.pages.refs, char(letter));
  if (!i) return false;
  // References count from 0 and slots from 1, so the first reference on the page runs as slot 1.
  runTool(app, int(*i) + 1, alt);
  return true;
}

void enterKey(App& app, uint8_t shift) {
  Shell& shell = app.shell;
  switch (shell.settings.currentWindow()) {
    case kToolsOnPageWindow:
      if (shell.window(kToolsOnPageWindow).itemCount > 0)
        runTool(app, shell.window(kToolsOnPageWindow).currentIndex, (shift & input::kAlt) != 0);
      break;
    case kDirectoryTreeWindow: {
      WindowRecord& w = shell.window(kDirectoryTreeWindow);
      if (w.onCommand) w.onCommand(WindowCommand::Enter, shift);
      // The tree is redrawn after the hook has run, so that what Enter changed in it shows.
      drawWindow(shell, w, RedrawContents);
      break;
    }
    case kFilesWindow: {
      WindowRecord& w = shell.window(kFilesWindow);
      if (w.itemCount == 0) break;
      // The window's hook takes precedence; the tool slot is run directly only when no hook is
      // installed.
      if (w.onCommand) w.onCommand(WindowCommand::Enter, shift);
      else runTool(app, tools::kSlotRun, false);
      break;
    }
    default: break;
  }
}

void otherKey(App& app, input::KeyEvent k) {
  Shell& shell = app.shell;
  if (k.code == input::key::Enter) {
    enterKey(app, k.shift);
  } else if (k.code >= input::key::F1 && k.code <= input::key::F8) {
    if (!shell.menu.singleWindowMode) {
      functionKeyCommand(app, uint16_t('1' + (k.code - input::key::F1)));
      // Function keys bypass dispatchCommand, so the freeze rule that handleKey applies after a
      // menu command has to be applied here.
      applyFreezeRule(app, k.code);
    }
  } else if (k.code == input::key::Esc) {
    if (shell.menu.singleWindowMode) {
      shell.fileManager().command(FileCommand::EndDestinationChoice, k.code, k.shift);
    } else if (shell.run.jobDue) {
      sched::fireDueJob(shell, app.tools);
    }
  } else if (k.code == input::key::CtrlF9 && shell.run.firstKeyPending == core::FirstKey::Pending && shell.settings.keyboardClearing()) {
    // The state changes before the prompt runs, so code called from there can tell this shortcut
    // from an untouched start.
    shell.run.firstKeyPending = core::FirstKey::StartupShortcutRunning;
    shell.fileManager().goToStartupDirectory();
    runToolByNamePrompt(app);
  }
}

}  // namespace

KeyRoute classifyKey(const Shell& shell, input::KeyEvent k) {
  if ((k.shift & (input::kCtrl | input::kAlt)) || k.code > 0xFF) return KeyRoute::ToolHotkey;
  if (isLetter(k.code) && !shell.menu.singleWindowMode && shell.settings.currentMenu() < kFirstChoiceMenu) {
    const bool shifted = (k.shift & input::kShiftBits) != 0;
    const bool upperMode = shell.settings.hotkeyCase() == 'A';
    // Shift and upper mode cancel each other out: in mode 'a' a plain c is a command and a shifted
    // C a tool hotkey, while in mode 'A' it is the other way round.
    return shifted != upperMode ? KeyRoute::ToolHotkey : KeyRoute::Command;
  }
  return KeyRoute::Command;
}

bool dispatchCommand(App& app, uint16_t key) {
  Shell& shell = app.shell;
  for (;;) {
    if (key > 0xFF) return false;
    // Menu and safety are looked up again on each pass, so a key run a second time is filtered
    // like a typed one.
    const size_t menu = shell.settings.currentMenu();
    const std::string_view keys = kMenus[menu].keys;
    const size_t at = keys.find(char(key));
    if (at == std::string_view::npos) return false;
    // The filter works on the key's position in the list, not on its character. A refusal returns
    // true, so the key counts as handled and the freeze rule still follows.
    if (shell.settings.safetyMode() && (menu <= kMoreFileMenu || menu == kFunctionKeyMenu) && !safetyAllows(menu, at)) {
      messageBox(shell, MbContinue, kSafetyRefused);
      return true;
    }
    if (const MenuCommand<App>* row = findMenuCommand(menuCommands(menu), char(key))) row->run(app, key);
    // A '*' prompt ends up here: answering 4 in the function-key menu sets editMode and
    // redispatch, and the next pass runs the handler of 4, which edits instead of running the
    // tool. The flag is cleared first, or the loop would not end.
    if (!shell.menu.redispatch) return true;
    // The handler wants a key run again, now in edit mode.
    shell.menu.redispatch = false;
    key = shell.menu.redispatchKey;
  }
}

void applyFreezeRule(App& app, uint16_t key) {
  SettingsBlock& s = app.shell.settings;
  switch (s.freezeState()) {
    case 0: return;
    // State 2 spares one handled key and drops to 1; the next one, unless it is in kFreezeStays,
    // goes back to the main menu.
    case 2: s.setFreezeState(1); return;
    default:
      if (key <= 0xFF && kFreezeStays.find(char(input::upperKey(key))) != std::string_view::npos) return;
      selectMenu(app.shell, kMainMenu);
  }
}

void handleKey(App& app, input::KeyEvent k) {
  Shell& shell = app.shell;
  // With Alt the BIOS gives Enter as its scan code alone.
  if ((k.shift & input::kAlt) && k.code == input::extended(kEnterScanCode)) k.code = input::key::Enter;
  // Reset before dispatch, so that after the call the action can only come from this key.
  shell.run.pendingAction = ActNone;
  shell.menu.lastShift = k.shift;
  bool done = false;
  if (classifyKey(shell, k) == KeyRoute::Command) {
    if (dispatchCommand(app, input::upperKey(k.code))) {
      // The rule gets the key that was typed, not the one a '*' prompt ran in its place.
      applyFreezeRule(app, input::upperKey(k.code));
      done = true;
    }
  } else if (shell.menu.singleWindowMode) {
    done = true;
  } else if (k.shift & input::kAlt) {
    if (k.code == input::key::Enter && shell.settings.currentWindow() == kToolsOnPageWindow) {
      // Alt+Enter runs the highlighted tool, asking for its input.
    } else {
      // Alt+letter arrives either as a scan code in the low byte of an extended code or as the
      // letter itself. A key that yields no letter is swallowed; a letter with no matching tool
      // goes on to otherKey.
      const char letter = k.code > 0xFF ? input::letterOfScanCode(uint8_t(k.code & 0xFF))
                          : isLetter(k.code) ? char(input::upperKey(k.code)) : '\0';
      done = letter == '\0' || runHotkey(app, uint16_t(letter), true);
    }
  } else if (isLetter(k.code)) {
    done = runHotkey(app, input::upperKey(k.code), false);
  }
  if (!done) otherKey(app, k);
  // Edit mode lasts for one key. Both resets come after otherKey, which still has to see a pending
  // first key for Ctrl+F9.
  shell.menu.editMode = false;
  shell.run.firstKeyPending = core::FirstKey::Handled;
}

}  // namespace app
