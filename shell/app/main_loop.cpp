// The main loop on the redraw mask and pendingAction, and the exit sequence with its errorlevel.
#include "platform/screen/display.h"
#include "shell/app/key_handler.h"
#include "shell/app/startup.h"
#include "shell/core/fatal_error.h"
#include "shell/core/main_screen.h"
#include "shell/core/navigation.h"
#include "shell/core/record_file.h"
#include "shell/sched/interrupt_hooks.h"
#include "shell/tools/pages_file.h"

namespace app {

using namespace core;
namespace {

void refreshFiles(Shell& shell) {
  WindowRecord& files = shell.window(kFilesWindow);
  shell.fileManager().readFileList();
  drawWindow(shell, files, RedrawContents);
  drawHighlightBars(shell, kFilesWindow);
}

}  // namespace

void mainLoop(App& app) {
  Shell& shell = app.shell;
  shell.run.toolInfoStale = true;
  uint16_t mask = RedrawAllElements | RedrawFrames;
  for (;;) {
    if (shell.run.toolInfoStale) {
      drawToolInfo(shell);
      shell.run.toolInfoStale = false;
    }
    drawWindow(shell, shell.window(shell.settings.currentWindow()), mask);
    input::KeyEvent k = navigationLoop(shell);
    handleKey(app, k);
    if (shell.run.criticalErrorState == core::CriticalErrorState::SystemFailure) terminateShell(shell);
    if (shell.run.pendingAction >= ActQuit) return;
    mask = RedrawAllElements | RedrawFrames;
    switch (shell.run.pendingAction) {
      case ActRefreshFiles: refreshFiles(shell); break;
      case ActRedrawAll: mask |= RedrawContents; break;
      default: break;
    }
  }
}

void exitSequence(App& app, bool normal) {
  Shell& shell = app.shell;
  if (normal) tools::writePageIfModified(shell, app.tools.dataFiles, app.tools.pages);
  sched::restoreHooks(shell);
  shell.trees.tree.clear();
  screen::Screen& v = shell.video();
  v.clear(shell.colour(settings::ColourItem::DosScreen));
  v.setCursorShape(screen::CursorShape::Normal);
  v.setBlink(true);
  v.setCursor(0, 0);
  screen::present();
  tools::DataFiles& files = app.tools.dataFiles;
  closeFile(files.pages);
  closeFile(files.tools);
  files.pages = files.tools = -1;
  const bool restart = shell.run.pendingAction == ActRestart;
  shell.run.exitCode = restart ? (shell.run.initDigit == '2' ? 102 : 101) : 0;
}

int runShell(App& app, std::optional<std::string_view> argument) {
  app.shell.run.pendingAction = ActNone;
  // An in-memory batch run hands the child the machine as the shell found it.
  sched::InstalledHooks hooks(app.shell);
  app.tools.setResidentHooks(&hooks);
  try {
    sched::installHooks(app.shell);
    startUp(app, argument);
    mainLoop(app);
    exitSequence(app, true);
  } catch (const FatalExit&) {
    exitSequence(app, false);
  }
  app.tools.setResidentHooks(nullptr);
  return app.shell.run.exitCode;
}

}  // namespace app
