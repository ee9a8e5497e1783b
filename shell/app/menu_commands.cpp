// The handlers behind every menu key; commands of later subsystems reach their entry points.
#include "shell/app/menu_commands.h"

#include <array>
#include <span>

#include "shell/app/context_help.h"
#include "shell/app/system_menu.h"
#include "platform/text/trim.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_lines.h"
#include "shell/core/menu_table.h"
#include "shell/core/message_box.h"
#include "shell/core/settings_file.h"
#include "shell/files/file_order.h"
#include "shell/sched/calendar.h"
#include "shell/sched/command_entry.h"
#include "shell/sched/job_list.h"
#include "shell/sched/todo_list.h"
#include "shell/tools/page_commands.h"
#include "shell/tools/safety_mode.h"
#include "shell/tools/tool_editor.h"
#include "shell/tools/tool_commands.h"
#include "shell/tools/tool_list.h"
#include "shell/tools/tool_slots.h"

namespace app {

using namespace core;
namespace {

// ---- helpers
void nothing(App&, uint16_t) {}

tools::ToolEditorHooks toolEditorHooks(App& app) {
  return {[&app] { contextHelpCommand(app, '?'); }};
}

void runSlot(App& app, int slot) {
  // In edit mode the key opens its system tool in the tool editor instead.
  if (app.shell.menu.editMode) {
    app.shell.menu.editMode = false;
    tools::editTool(app.shell, app.tools, tools::slotToolName(app.tools, slot), toolEditorHooks(app));
    return;
  }
  tools::runSlot(app.shell, app.tools, slot);
}

void fileCommand(App& app, FileCommand c, uint16_t key) {
  app.shell.fileManager().command(c, key, app.shell.menu.lastShift);
}

void windowCommand(App& app, uint8_t window, WindowCommand c) {
  WindowRecord& w = app.shell.window(window);
  if (w.onCommand) w.onCommand(c, app.shell.menu.lastShift);
}

void openMenu(App& app, size_t menu) { selectMenu(app.shell, menu); }

void makeCurrent(App& app, uint8_t window) {
  app.shell.settings.setCurrentWindow(window);
  drawWindow(app.shell, app.shell.window(window), RedrawFrames);
}

// ---- main menu
void copyCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::Copy, k); }
void moveCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::Move, k); }
void editCmd(App& a, uint16_t) { runSlot(a, tools::kSlotEdit); }
void viewCmd(App& a, uint16_t) { runSlot(a, tools::kSlotView); }
void deleteCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::Delete, k); }
void renameCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::Rename, k); }
void orderMenuCmd(App& a, uint16_t) { openMenu(a, kOrderMenu); }
void attributeMenuCmd(App& a, uint16_t) { openMenu(a, kAttributeMenu); }
void toggleTimeCmd(App& a, uint16_t) { windowCommand(a, kFilesWindow, WindowCommand::ToggleTime); }
void bookmarkCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::Bookmark, k); }
void jumpCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::Jump, k); }
void swapCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::Swap, k); }
void calendarCmd(App& a, uint16_t) { sched::showCalendar(a.shell); }
void todoCmd(App& a, uint16_t) { sched::todoListScreen(a.shell); }
void hotkeyCaseCmd(App& a, uint16_t) {
  Shell& s = a.shell;
  flipMenuHotkeys(s);
  s.settings.setHotkeyCase(s.settings.hotkeyCase() == 'A' ? 'a' : 'A');
  drawMenuLines(s);
  WindowRecord& w = s.window(kToolsOnPageWindow);
  drawWindow(s, w, RedrawContents | RedrawFrames);
  drawHighlightBars(s, kToolsOnPageWindow);
}
void systemMenuCmd(App& a, uint16_t) { openMenu(a, kSystemMenu); }
void pageMenuCmd(App& a, uint16_t) {
  makeCurrent(a, kToolsOnPageWindow);
  openMenu(a, kPageMenu);
}
void toolMenuCmd(App& a, uint16_t) { openMenu(a, kToolMenu); }
void directoryMenuCmd(App& a, uint16_t) {
  makeCurrent(a, kDirectoryTreeWindow);
  openMenu(a, kDirectoryMenu);
}
void moreFileMenuCmd(App& a, uint16_t) { openMenu(a, kMoreFileMenu); }
void showVariable1Cmd(App& a, uint16_t) {
  std::string name = text::trimRight(a.shell.settings.variable1());
  if (!name.empty()) showFileByName(a.shell, name);
}
void showVariable2Cmd(App& a, uint16_t) {
  std::string name = text::trimRight(a.shell.settings.variable2());
  if (!name.empty()) showFileByName(a.shell, name);
}

// ---- common keys
void commandEntryCmd(App& a, uint16_t) { sched::runTypedCommand(a.shell, a.tools); }
void driveCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::ChooseDrive, k); }
void maskOnTypeCmd(App& a, uint16_t) { windowCommand(a, kFilesWindow, WindowCommand::MaskOnType); }
void clearMaskCmd(App& a, uint16_t) { windowCommand(a, kFilesWindow, WindowCommand::ClearMask); }
void tagCmd(App& a, uint16_t) {
  if (a.shell.settings.currentWindow() != kFilesWindow) makeCurrent(a, kFilesWindow);
  windowCommand(a, kFilesWindow, WindowCommand::Tag);
}
void invertTagsCmd(App& a, uint16_t) { windowCommand(a, kFilesWindow, WindowCommand::InvertTags); }
void tagOnTypeCmd(App& a, uint16_t) { windowCommand(a, kFilesWindow, WindowCommand::TagOnType); }
void expandCmd(App& a, uint16_t) { windowCommand(a, kDirectoryTreeWindow, WindowCommand::Expand); }
void mainMenuCmd(App& a, uint16_t) { openMenu(a, kMainMenu); }

// ---- System menu; the commands that change a setting are the System menu's file.
void dosShellCmd(App& a, uint16_t) { runSlot(a, tools::kSlotShell); }
void jobsCmd(App& a, uint16_t) { sched::showJobList(a.shell, a.tools); }
void functionKeyMenuCmd(App& a, uint16_t) { openMenu(a, kFunctionKeyMenu); }
void aboutMenuCmd(App& a, uint16_t) { openMenu(a, kAboutMenu); }
void safetyCmd(App& a, uint16_t) { tools::toggleSafetyMode(a.shell); }

// ---- Tool and More File menus
void toolListCmd(App& a, uint16_t) {
  const tools::ToolEditorHooks hooks = toolEditorHooks(a);
  tools::ToolListEditor editor{
      [&](Shell& s, std::string_view name) { return tools::editTool(s, a.tools, name, hooks); },
      [&](Shell& s) { return tools::newTool(s, a.tools, false, hooks); }};
  tools::toolListCommand(a.shell, a.tools, editor);
}
void newToolCmd(App& a, uint16_t) { tools::newTool(a.shell, a.tools, false, toolEditorHooks(a)); }
// The tool under the Tools on Page bar.
void editToolCmd(App& a, uint16_t) {
  const WindowRecord& w = a.shell.window(kToolsOnPageWindow);
  if (w.itemCount == 0) return;
  tools::editTool(a.shell, a.tools, tools::slotToolName(a.tools, w.currentIndex), toolEditorHooks(a));
  a.shell.run.toolInfoStale = true;
}
void importToolCmd(App& a, uint16_t) { tools::importToolCommand(a.shell, a.tools, toolEditorHooks(a)); }
void runByNameCmd(App& a, uint16_t) { runToolByNamePrompt(a); }
void viewBatchCmd(App& a, uint16_t) {
  if (a.shell.menu.editMode) {
    runSlot(a, tools::kSlotViewBatch);
    return;
  }
  tools::viewBatch(a.shell, a.tools);
}
void debugCmd(App& a, uint16_t) { tools::toggleDebug(a.shell); }
void editVariableCmd(App& a, uint16_t k) { tools::editVariable(a.shell, char(k)); }
void swapVariablesCmd(App& a, uint16_t) { tools::swapVariables(a.shell); }
void clearVariablesCmd(App& a, uint16_t) { tools::clearVariables(a.shell); }
void fileToVariableCmd(App& a, uint16_t k) { tools::takeFileIntoVariable(a.shell, a.tools, char(k)); }
void targetDirectoryCmd(App& a, uint16_t) { tools::takeTargetDirectory(a.shell, a.tools); }

// ---- Page menu
void newPageCmd(App& a, uint16_t) { tools::newPage(a.shell, a.tools); }
void deletePageCmd(App& a, uint16_t) { tools::deletePage(a.shell, a.tools); }
void moveReferenceCmd(App& a, uint16_t) { tools::moveReference(a.shell, a.tools); }
void appendReferenceCmd(App& a, uint16_t) { tools::appendReference(a.shell, a.tools); }
void removeReferenceCmd(App& a, uint16_t) { tools::removeReference(a.shell, a.tools); }
void editNameCmd(App& a, uint16_t) { tools::editReferenceName(a.shell, a.tools); }
void editHotkeyCmd(App& a, uint16_t) { tools::editReferenceHotkey(a.shell, a.tools); }
void sortReferencesCmd(App& a, uint16_t) { tools::sortPageReferences(a.shell, a.tools); }
void printCmd(App& a, uint16_t) { runSlot(a, tools::kSlotPrint); }
void undeleteCmd(App& a, uint16_t) { runSlot(a, tools::kSlotUndelete); }
// "associate": what Enter on a file runs is the system tool SYS_RUN, edited here.
void associateCmd(App& a, uint16_t) {
  tools::editTool(a.shell, a.tools, tools::slotToolName(a.tools, tools::kSlotRun), toolEditorHooks(a));
}
void findFileCmd(App& a, uint16_t) { runSlot(a, tools::kSlotFindFile); }
void maskCmd(App& a, uint16_t) { windowCommand(a, kFilesWindow, WindowCommand::Mask); }

// ---- Directory menu
void newDirCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::NewDirectory, k); }
void emptyDirCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::EmptyDirectory, k); }
void removeFilesCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::RemoveFiles, k); }
void killDirCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::KillDirectory, k); }
void renameDirCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::RenameDirectory, k); }
void copyTree(App& a, FileCommand c, uint16_t k) {
  // The first tree copy may open the manual at the section of the key 1.
  a.files.openTreeCopyHelp = [&a] {
    if (std::optional<std::string_view> section = helpSectionOf(kDirectoryMenu, '1'))
      tools::runContextHelp(a.shell, a.tools, *section, false);
  };
  fileCommand(a, c, k);
}
void copyFullTreeCmd(App& a, uint16_t k) { copyTree(a, FileCommand::CopyFullTree, k); }
void copyFullTreeFilesCmd(App& a, uint16_t k) { copyTree(a, FileCommand::CopyFullTreeFiles, k); }
void copyVisibleTreeCmd(App& a, uint16_t k) { copyTree(a, FileCommand::CopyVisibleTree, k); }
void copyVisibleTreeFilesCmd(App& a, uint16_t k) { copyTree(a, FileCommand::CopyVisibleTreeFiles, k); }

// ---- Copy to
void destSelectedCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::DestinationSelected, k); }
void destTargetCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::DestinationTarget, k); }
void destBookmarkCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::DestinationBookmark, k); }
void destRootCmd(App& a, uint16_t k) { fileCommand(a, FileCommand::DestinationRoot, k); }

// ---- Function keys: "?" opens the manual at the function-key section at once.
constexpr std::string_view kFunctionKeyHelp = "4.12";
void functionKeyHelpCmd(App& a, uint16_t) { tools::runContextHelp(a.shell, a.tools, kFunctionKeyHelp, false); }

// ---- Order and attribute choices go back to the main menu themselves.
constexpr std::pair<char, WindowCommand> kOrderCommands[] = {
    {'N', WindowCommand::OrderName},     {'T', WindowCommand::OrderType},
    {'S', WindowCommand::OrderSmallest}, {'B', WindowCommand::OrderBiggest},
    {'E', WindowCommand::OrderEarliest}, {'L', WindowCommand::OrderLatest},
};

void orderCmd(App& a, uint16_t k) {
  SettingsBlock& s = a.shell.settings;
  for (const files::OrderChoice& o : files::kOrderChoices) {
    if (o.key != char(k)) continue;
    s.setSortDirection(o.order.direction);
    s.setSortKeyOffset(o.order.offset);
    s.setSortKeyLength(o.order.length);
    s.setOrderLabel(o.labelOffset);
  }
  for (const auto& [key, command] : kOrderCommands)
    if (key == char(k)) windowCommand(a, kFilesWindow, command);
  openMenu(a, kMainMenu);
  a.shell.run.pendingAction = ActRefreshFiles;
}
void attributeCmd(App& a, uint16_t k) {
  fileCommand(a, FileCommand::Attribute, k);
  openMenu(a, kMainMenu);
}

using H = MenuHandler;
// One row per key of the menu's key list; a key listed twice ("*") has one row.
using Row = MenuCommand<App>;
constexpr H Tab = commandEntryCmd, Help = contextHelpCommand, Drive = driveCmd, MaskType = maskOnTypeCmd,
            MaskClear = clearMaskCmd, TagOne = tagCmd, Invert = invertTagsCmd, TagType = tagOnTypeCmd,
            Expand = expandCmd, Back = mainMenuCmd, Freeze = freezeCommand, Star = editSystemToolCommand,
            No = nothing;
constexpr H FKey = functionKeyCommand, FEdit = editFunctionKeyCommand;

constexpr Row kMain[]{
    {'C', copyCmd}, {'M', moveCmd}, {'*', Star}, {'E', editCmd}, {'V', viewCmd}, {'D', deleteCmd}, {'R', renameCmd},
    {'O', orderMenuCmd}, {'A', attributeMenuCmd}, {'G', toggleTimeCmd}, {'B', bookmarkCmd}, {'J', jumpCmd},
    {'W', swapCmd}, {'K', calendarCmd}, {'1', fileToVariableCmd}, {'2', fileToVariableCmd},
    {'T', targetDirectoryCmd}, {'Z', todoCmd}, {'Y', editToolCmd}, {'-', hotkeyCaseCmd}, {'X', exitCommand},
    {'S', systemMenuCmd}, {'P', pageMenuCmd}, {'L', toolMenuCmd}, {'I', directoryMenuCmd}, {'F', moreFileMenuCmd},
    {'\t', Tab}, {'?', Help}, {'\\', Drive}, {'/', Drive}, {'>', MaskType}, {'<', MaskClear}, {' ', TagOne},
    {',', Invert}, {'.', TagType}, {'!', showVariable1Cmd}, {'@', showVariable2Cmd}, {'+', Expand}};
constexpr Row kSystem[]{
    {'*', Star}, {'D', dosShellCmd}, {'K', calendarCmd}, {'J', jobsCmd}, {'S', safetyCmd}, {'I', displayCommand},
    {'B', blankerCommand}, {'R', rowsCommand}, {'M', mouseCommand}, {'P', pageScrollCommand},
    {'L', keyboardClearingCommand}, {'Y', keyRateCommand}, {'F', functionKeyMenuCmd}, {'A', aboutMenuCmd},
    {'Z', Freeze}, {'?', Help}, {'\x1B', Back}, {'\\', Drive}, {'/', Drive}, {'>', MaskType}, {'<', MaskClear},
    {' ', TagOne}, {',', Invert}, {'.', TagType}, {'+', Expand}, {'\t', Tab}};
// The page commands belong to the pages file.
constexpr Row kPage[]{
    {'N', newPageCmd}, {'D', deletePageCmd}, {'M', moveReferenceCmd}, {'A', appendReferenceCmd},
    {'R', removeReferenceCmd}, {'E', editNameCmd}, {'K', editHotkeyCmd}, {'S', sortReferencesCmd}, {'Z', Freeze},
    {'?', Help}, {'\x1B', Back}, {'\\', Drive}, {'/', Drive}, {'>', MaskType}, {'<', MaskClear}, {' ', TagOne},
    {',', Invert}, {'.', TagType}, {'+', Expand}, {'\t', Tab}};
constexpr Row kTool[]{
    {'L', toolListCmd}, {'N', newToolCmd}, {'Y', editToolCmd}, {'I', importToolCmd}, {'R', runByNameCmd},
    {'D', debugCmd}, {'*', Star}, {'B', viewBatchCmd}, {'1', editVariableCmd}, {'2', editVariableCmd},
    {'W', swapVariablesCmd}, {'C', clearVariablesCmd}, {'Z', Freeze}, {'?', Help}, {'\x1B', Back}, {'\\', Drive},
    {'/', Drive}, {'>', MaskType}, {'<', MaskClear}, {' ', TagOne}, {',', Invert}, {'.', TagType}, {'+', Expand},
    {'\t', Tab}};
constexpr Row kDirectory[]{
    {'N', newDirCmd}, {'E', emptyDirCmd}, {'F', removeFilesCmd}, {'K', killDirCmd}, {'R', renameDirCmd},
    {'T', targetDirectoryCmd}, {'1', copyFullTreeCmd}, {'2', copyFullTreeFilesCmd}, {'3', copyVisibleTreeCmd},
    {'4', copyVisibleTreeFilesCmd}, {'B', bookmarkCmd}, {'J', jumpCmd}, {'W', swapCmd}, {'Z', Freeze},
    {'?', Help}, {'\x1B', Back}, {'\\', Drive}, {'/', Drive}, {'>', MaskType}, {'<', MaskClear}, {' ', TagOne},
    {',', Invert}, {'.', TagType}, {'+', Expand}, {'\t', Tab}};
constexpr Row kMoreFile[]{
    {'*', Star}, {'P', printCmd}, {'U', undeleteCmd}, {'F', findFileCmd}, {'M', maskCmd}, {'A', associateCmd},
    {',', Invert}, {'.', TagType}, {'<', MaskClear}, {'>', MaskType}, {' ', TagOne}, {'\\', Drive}, {'/', Drive},
    {'Z', Freeze}, {'?', Help}, {'+', Expand}, {'\x1B', Back}, {'\t', Tab}};
constexpr Row kCopyTo[]{
    {'S', destSelectedCmd}, {'T', destTargetCmd}, {'B', destBookmarkCmd}, {'R', destRootCmd}, {'?', Help},
    {'\\', Drive}, {'/', Drive}};
constexpr Row kFunctionKeys[]{
    {'*', FEdit}, {'1', FKey}, {'2', FKey}, {'3', FKey}, {'4', FKey}, {'5', FKey}, {'6', FKey}, {'7', FKey},
    {'8', FKey}, {'Z', Freeze}, {'?', functionKeyHelpCmd}, {'\x1B', Back}, {'\\', Drive}, {'/', Drive},
    {'>', MaskType}, {'<', MaskClear}, {' ', TagOne}, {',', Invert}, {'.', TagType}, {'+', Expand}, {'\t', Tab}};
constexpr Row kOrder[]{
    {'N', orderCmd}, {'T', orderCmd}, {'S', orderCmd}, {'E', orderCmd}, {'B', orderCmd}, {'L', orderCmd},
    {'\x1B', Back}};
constexpr Row kAttribute[]{
    {'A', attributeCmd}, {'R', attributeCmd}, {'H', attributeCmd}, {'S', attributeCmd}, {'\x1B', Back}};
// Menus 11 and 12 are read only by choosePrompt.
constexpr Row kInputChoice[]{{'M', No}, {'I', No}, {'1', No}, {'2', No}, {'O', No}, {'N', No}, {'\x1B', No}};
constexpr Row kBookmark[]{{'1', No}, {'2', No}, {'3', No}, {'4', No}, {'5', No}, {'6', No}, {'\x1B', No}};
constexpr Row kAbout[]{{'\x1B', Back}};
// Menu 8's commands act on the open tool editor and are its own table.
constexpr std::array<std::span<const Row>, 14> kMenuCommands{
    kMain, kSystem, kPage, kTool, kDirectory, kMoreFile, kCopyTo, kFunctionKeys, {}, kOrder, kAttribute,
    kInputChoice, kBookmark, kAbout};

}  // namespace

std::span<const MenuCommand<App>> menuCommands(size_t menu) { return kMenuCommands[menu]; }

void exitCommand(App& app, uint16_t) {
  Shell& s = app.shell;
  app.shell.fileManager().dropHomeTree();
  s.settings.setSecondTreePresent(false);
  s.trees.secondTree.clear();
  s.settings.setCurrentMenu(kMainMenu);
  saveSettings(s);
  s.run.pendingAction = ActQuit;
}

void runToolByNamePrompt(App& app) { tools::runToolByName(app.shell, app.tools); }

void freezeCommand(App& app, uint16_t) {
  SettingsBlock& s = app.shell.settings;
  const size_t menu = s.currentMenu();
  s.setMenuFrozen(menu, !s.menuFrozen(menu));
  selectMenu(app.shell, menu);
}

}  // namespace app
