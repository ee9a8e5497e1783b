// Start-up: video mode, settings, date check, system files, main screen, menus, files, mouse.
#include "shell/app/startup.h"

#include <cstdlib>

#include "platform/dos/dos.h"
#include "platform/input/mouse.h"
#include "platform/kit/popup_list.h"
#include "platform/screen/display.h"
#include "shell/core/fatal_error.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_lines.h"
#include "shell/core/message_box.h"
#include "shell/core/record_file.h"
#include "shell/core/settings_file.h"
#include "shell/sched/interrupt_hooks.h"
#include "shell/sched/jobs_file.h"
#include "shell/tools/page_window.h"
#include "shell/tools/pages_file.h"
#include "shell/tools/safety_mode.h"
#include "shell/tools/system_tools.h"
#include "shell/tools/tools_file.h"

namespace app {

using namespace core;
using settings::ColourItem;
using settings::kMenuCount;
using settings::SettingsBlock;
namespace {

// The comparison is by year alone: a clock at 1993-12-31 23:59 is refused, one at 1994-01-01 00:00
// passes.
constexpr int kFirstSupportedYear = 1994;
constexpr std::string_view kDateTooEarly =
    "VORTALIX will not operate with a system date prior to 1994. Please make the system date current before "
    "using VORTALIX.";
// Mouse units are 8 to a text cell: 640 / 8 = 80 columns, 200 / 8 = 25 rows. Rows beyond 25 are
// added when the range is set.
constexpr int kMouseWidth = 640;
constexpr int kMouseHeight = 200;

// The extra rows come from the count the display returns, not from the one asked for, so the
// layout follows the real screen: 25 gives 0, 43 gives 18, 50 gives 25.
void setVideoMode(Shell& shell, int rows) {
  int got = screen::setVideoRows(rows);
  shell.layout.extraRows = got - 25;
  screen::Screen& v = shell.video();
  v.setCursorShape(screen::CursorShape::Hidden);
  v.setBlink(false);
}

// Drive numbers start at 0 for A, so drive 2 with directory WORK gives C:\WORK, and an empty
// directory gives C:\.
std::string startupDirectory() {
  std::string dir;
  (void)dos::currentDirectory(-1, dir);
  return std::string(1, char('A' + dos::currentDrive())) + ":\\" + dir;
}

bool enterSavedPath(Shell& shell) {
  return shell.fileManager().enterCurrentPath();
}

// With the setting off the driver is not even reset. A failed reset turns the setting off too, so
// the menu label has to be refreshed after this call.
void startMouse(Shell& shell) {
  SettingsBlock& s = shell.settings;
  if (!s.mouse() || !input::mouseReset()) {
    s.setMouse(false);
    return;
  }
  // Both ends are inclusive: with 50 rows the lowest position is 199 + 8 * 25 = 399.
  input::mouseSetRange(0, kMouseWidth - 1, 0, kMouseHeight - 1 + 8 * shell.layout.extraRows);
  input::mouseSetPosition(s.mouseX(), s.mouseY());
}

}  // namespace

void startUp(App& app, std::optional<std::string_view> argument) {
  Shell& shell = app.shell;
  SettingsBlock& s = shell.settings;
  // The wanted row count is known only once the settings are loaded, so start-up begins in 25 rows
  // and sets the mode again below. Timer work stays suspended until the layout fits the final
  // mode.
  setVideoMode(shell, 25);
  sched::suspendTimerWork(shell, true);
  shell.video().clear(0x00);
  // Taken before the saved path is entered further down, which may change the current directory.
  shell.run.startupDirectory = startupDirectory();
  loadSettings(shell, argument);
  std::string home = shell.run.homeDir;
  if (!home.empty() && home.back() == '\\') home.pop_back();
  app.tools.batch = tools::RunBatch(home);

  // Text that is no number reads as 0 and, like every value but 43 and 50, gives 25 rows.
  const int wanted = std::atoi(s.rowCountText().c_str());
  setVideoMode(shell, wanted == 43 || wanted == 50 ? wanted : 25);
  s.setExtraRows(uint8_t(shell.layout.extraRows));
  if (s.keyRate()) sched::setKeyRate(shell);
  adjustLayoutForRows(shell);
  sched::suspendTimerWork(shell, false);

  if (dos::now().year < kFirstSupportedYear) {
    messageBox(shell, MbContinue, kDateTooEarly);
    terminateShell(shell);
  }

  app.tools.dataFiles.pages = openSystemFile(shell, tools::kPagesFileName, dos::Access::ReadWrite);
  app.tools.dataFiles.tools = openSystemFile(shell, tools::kToolsFileName, dos::Access::ReadWrite);

  paintMainScreen(shell);
  tools::drawSafetyIndicator(shell);
  initMenuTexts(shell);
  if (s.hotkeyCase() == 'A') flipMenuHotkeys(shell, false);
  refreshToggleLabels(shell);
  // A damaged settings file can hold a menu number past the table, such as 200; menu 0 is then
  // selected.
  selectMenu(shell, s.currentMenu() < kMenuCount ? s.currentMenu() : 0);

  tools::installPageWindows(shell, app.tools);
  tools::loadPageList(shell, app.tools.dataFiles, app.tools.pages);
  tools::loadCurrentPage(shell, app.tools.dataFiles, app.tools.pages);
  enterSavedPath(shell);
  if (shell.run.rebuildTree) shell.fileManager().rebuildTree();
  // The settings name the path, mask and order: a box the reading brings (too many files)
  // then comes over a whole header.
  drawWindow(shell, shell.window(kFilesWindow), RedrawPath | RedrawMask | RedrawOrder);
  shell.fileManager().readFileList();

  shell.initialPainting = true;
  for (uint8_t n = kPagesWindow; n <= kFilesWindow; ++n)
    drawWindow(shell, shell.window(n), RedrawContents | RedrawFrames);
  drawHighlightBars(shell, 0);
  shell.initialPainting = false;
  // The bar is checked by file name because its saved position may now hold another file. An empty
  // list is skipped.
  const std::string saved = s.currentFileName();
  if (shell.window(kFilesWindow).itemCount > 0 && fileNameOfBar(shell.barText[kFilesWindow - 1]) != saved)
    showFileByName(shell, saved);

  kit::setPopupListColours({s.colour(ColourItem::CommandLines), s.colour(ColourItem::CurrentEntries),
                            s.colour(ColourItem::MenuHotkeys)});
  startMouse(shell);
  // Without a driver the mouse setting is off now: so is its label.
  refreshToggleLabels(shell);
  drawMenuLines(shell);
  tools::updateSystemTools(shell, app.tools.dataFiles);
  if (!s.nextJobKnown()) sched::findNextJob(shell);
  sched::presetClockTick(shell);
  // That tick comes at once: the clock is in the first frame, not a tick after it.
  if (sched::hookState().installed) sched::timerTick(shell);
}

}  // namespace app
