// The shell's one process-wide state: settings, run state, record files, windows, menus.
//
// One Shell object lives in main and is passed down to every routine; tests make their
// own. What the machine has only once stays outside it: the video buffer (screen::video)
// and what the input wait's hooks share with the program (sched::hookState).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/screen/screen.h"
#include "shell/core/file_manager_interface.h"
#include "shell/core/layout.h"
#include "settings/settings_block.h"
#include "shell/core/window_record.h"

namespace core {

// What a handler asks the main loop to do after it returns.
enum PendingAction : uint8_t {
  ActNone = 0,
  ActRefreshFiles = 2,
  ActRedrawAll = 3,
  ActQuit = 100,
  ActRestart = 101,
  // Private to their screens; turned into ActRestart or cleared before the loop sees them.
  ActColoursSaved = 103,
  ActRebuildToolList = 104,
  ActRebuildJobList = 105,
};

// What the last critical error left for the command that met it.
enum class CriticalErrorState : uint8_t {
  None,                // none, or answered Retry
  DiskErrorCancelled,  // a disk error answered Cancel: the command gives up
  SystemFailure,       // the shell must terminate
};

// Where the first command key stands: the start-up shortcut (Ctrl+F9) is only for the first.
enum class FirstKey : uint8_t { Pending, StartupShortcutRunning, Handled };

struct RunState {
  std::string homeDir;  // DOS path ending in a backslash, upper case
  char initDigit = '1';
  uint8_t pendingAction = ActNone;
  CriticalErrorState criticalErrorState = CriticalErrorState::None;
  bool toolInfoStale = false;
  FirstKey firstKeyPending = FirstKey::Pending;
  std::string startupDirectory;  // "C:\DIR"
  bool rebuildTree = false;      // the first run asks for a fresh tree
  bool jobDue = false;           // the timer found the next job due
  int exitCode = 0;
};

// The record-file layer's shared state: one file scan at a time.
struct RecordFiles {
  static constexpr size_t kLineSize = 500;
  uint32_t filePos = 0;
  std::array<char, kLineSize + 1> lineBuffer{};
  size_t lineLength = 0;
  bool toleratedOpenFailure = false;
  std::string fileBeingCompressed;
};

struct MessageBoxState {
  uint16_t lastAnswer = 0;
  uint8_t lastAnswerShift = 0;
  size_t lastInputLength = 0;
  bool busyShown = false;
  bool innerBox = false;
  bool letterPick = false;
  bool maskInput = false;  // the input box shows "*" for what is typed
  const char* escLabel = "Cancel  ";
};

// The directory-tree blocks as the settings file holds them (count word and records).
struct TreeBlocks {
  std::vector<uint8_t> tree;
  std::vector<uint8_t> secondTree;
};

struct MenuState {
  // The menu texts of menus 0-13 as currently shown (labels and hotkey case applied).
  std::array<std::string, 14> texts;
  bool editMode = false;
  uint8_t lastShift = 0;  // shift state of the key being handled
  // A handler asks for this key to be dispatched again (in edit mode).
  bool redispatch = false;
  uint16_t redispatchKey = 0;
  bool singleWindowMode = false;
  uint8_t previousWindow = 0;  // last window whose frame was drawn active
  // A title-row click scrolls on while its button is held.
  uint16_t heldScrollKey = 0;
  uint8_t heldScrollButton = 0;
  // Wheel notches the bar has still to move by (negative: up), one entry each.
  int wheelSteps = 0;
  // Per window: the bar moved (or a call is owed) since its onMove last ran.
  std::array<bool, 8> moveOwed{};
};

struct Shell {
  settings::SettingsBlock settings;
  RunState run;
  RecordFiles files;
  MessageBoxState box;
  Layout layout;
  TreeBlocks trees;
  MenuState menu;
  std::array<WindowRecord, 8> windows;
  // The text under each window's highlight bar, read back from the screen.
  std::array<std::string, 8> barText;
  bool initialPainting = false;
  // A full-screen editor holds the screen: no busy box over it, and the clock takes the
  // editor's desktop colour.
  bool fullScreenEditor = false;
  // The description line of the tool under the Tools on Page bar (none: blank line).
  std::function<std::optional<std::string>()> toolDescription;
  // Writes the current page if it was changed; a page write counts a deletion in the
  // settings, so it runs before they are saved.
  std::function<void()> writeModifiedPage;

  Shell();
  WindowRecord& window(uint8_t number) { return windows[number - 1]; }
  uint8_t colour(settings::ColourItem item) const { return settings.colour(item); }
  screen::Screen& video();
  // The file manager the program's root plugged in (none: NoFileManager).
  FileManagerInterface& fileManager();
  void setFileManager(FileManagerInterface* manager) { fileManager_ = manager; }

 private:
  FileManagerInterface* fileManager_ = nullptr;
};

// The one fatal path: thrown by terminateShell, caught only by the entry function.
struct FatalExit {};

}  // namespace core
