// The System Commands that change a setting: display, blanker, rows, mouse, page scroll,
// keyboard clearing and the key rate.
#include "shell/app/system_menu.h"

#include <string>
#include <string_view>

#include "platform/input/mouse.h"
#include "platform/kit/line_editor.h"
#include "platform/screen/display.h"
#include "shell/core/colour_setup.h"
#include "shell/core/menu_lines.h"
#include "shell/core/message_box.h"

namespace app {

using namespace core;
namespace {

// Handles menu commands that change values held in the shell's settings; the key argument is
// ignored. The colour and row commands forget the file tags and hand over to runSystemChange, once
// the new settings are stored. The on/off commands flip a flag first and then read it back, so
// their messages and menu words describe the new state. Cancelling a prompt leaves the command
// early, before its own changes.
constexpr int kMouseWidth = 640;
constexpr int kMouseHeight = 200;
constexpr size_t kBlankerDigits = 2;

constexpr std::string_view kBlankerPrompt =
    "Number of minutes keyboard idle before screen blanked (1-99, 0=no screen blanking)";
constexpr std::string_view kClearingDisabled = "Keyboard clearing is now disabled!";
constexpr std::string_view kKeyRateOn =
    "VORTALIX will now adjust your key rate the next time  you start up VORTALIX.";
constexpr std::string_view kKeyRateOff =
    "VORTALIX will no longer adjust your key rate, but you must reboot your computer to undo previous "
    "adjustments.";
constexpr std::string_view kNoMouseDriver = "No mouse driver is active. Mouse could not be turned on.";
constexpr std::string_view kScrollMessage = "The Page up/down keys will now scroll        window at a time.";
// Start of the six characters that pageScrollCommand overwrites: "scroll" ends at 36, so 38 to 43
// take "half a" or "a full" and a space stays on each side.
constexpr size_t kScrollGap = 38;

// The "rows" command: 25, 43 or 50 rows, taking effect through a restart.

constexpr std::string_view kTooSmall = "The terminal is too small for %R rows (it has %N). Enlarge it and try again.";
constexpr std::string_view kWhichRows =
    "Enter A, B or C for the number of screen rows desired (A=25,B=43 & C=50).";
constexpr std::string_view kFewerRows =
    "Warning! Changing to a lower number of rows may cause tool references to be lost from the bottom of some "
    "pages!";
constexpr int kFilesBarLimit = 20;

// extraRows is the count above 25, so B pairs 43 with 18, and text must be the same number as rows
// because it is stored beside extraRows.
struct RowChoice {
  char key;
  int rows;
  uint8_t extraRows;
  std::string_view text;
};
constexpr RowChoice kChoices[] = {{'A', 25, 0, "25"}, {'B', 43, 18, "43"}, {'C', 50, 25, "50"}};

// The labels are refreshed before drawing, otherwise the lines would show the old on/off words.
void redrawMenuWords(Shell& shell) {
  refreshToggleLabels(shell);
  drawMenuLines(shell);
}

}  // namespace

void displayCommand(App& app, uint16_t) {
  Shell& shell = app.shell;
  if (colourSetup(shell) != ColourSetupResult::Saved) return;
  shell.fileManager().command(FileCommand::ForgetTags, 0, shell.menu.lastShift);
  tools::runSystemChange(shell, app.tools);
}

void blankerCommand(App& app, uint16_t) {
  Shell& shell = app.shell;
  const uint8_t delay = shell.settings.blankerMinutes();
  // Pre-fills both places of the field: 5 gives "05" and 12 gives "12".
  std::string digits{char('0' + delay / 10 % 10), char('0' + delay % 10)};
  if (messageBoxInput(shell, MbInput | MbEsc | MbReplace, kBlankerPrompt, digits, kBlankerDigits,
                      kit::InputFilter::Digits) == input::key::Esc)
    return;
  // An emptied field is no number: the delay stays as it was.
  int minutes = 0;
  bool any = false;
  // "07" gives 0, then 7. Two digits reach 99 at most, so the cast to uint8_t loses nothing.
  for (char c : digits) {
    if (c < '0' || c > '9') continue;
    minutes = minutes * 10 + (c - '0');
    any = true;
  }
  if (any) shell.settings.setBlankerMinutes(uint8_t(minutes));
}

void rowsCommand(App& app, uint16_t) {
  Shell& shell = app.shell;
  const RowChoice* choice = nullptr;
  // Other keys bring the question back; Esc is the way out without a choice.
  while (!choice) {
    uint16_t k = messageBox(shell, MbQuestion, kWhichRows);
    if (k == input::key::Esc) return;
    for (const RowChoice& c : kChoices)
      if (k == uint16_t(c.key)) choice = &c;
  }
  // A mode the terminal cannot show is not stored: it would only come back as 25 rows.
  if (!screen::rowsShowable(choice->rows)) {
    std::string text(kTooSmall);
    text.replace(text.find("%R"), 2, choice->text);
    text.replace(text.find("%N"), 2, std::to_string(screen::availableRows()));
    messageBox(shell, MbContinue, text);
    return;
  }
  // Compares with the rows now on screen, not the stored count. The same or a larger number skips
  // the warning.
  if (choice->rows < shell.layout.screenRows() &&
      messageBox(shell, MbConfirm, kFewerRows) == input::key::Esc)
    return;
  shell.settings.setExtraRows(choice->extraRows);
  shell.settings.setRowCountText(choice->text);
  shell.fileManager().command(FileCommand::ForgetTags, 0, 0);
  WindowRecord& files = shell.window(kFilesWindow);
  // A bar on row 33 moves up to 20, while one on row 12 stays.
  if (files.cursorRow > kFilesBarLimit) files.cursorRow = kFilesBarLimit;
  tools::runSystemChange(shell, app.tools);
}


void mouseCommand(App& app, uint16_t) {
  Shell& shell = app.shell;
  SettingsBlock& s = shell.settings;
  // Turning on depends on mouseReset finding a driver; without one the setting stays off. The menu
  // words are redrawn on each path, which also corrects a label that no longer matches the
  // setting.
  if (s.mouse()) {
    input::mouseHide();
    s.setMouse(false);
  } else if (!input::mouseReset()) {
    messageBox(shell, MbContinue, kNoMouseDriver);
  } else {
    s.setMouse(true);
    // Eight mouse units per text row: with no extra rows y runs to 199, with 25 extra to 399.
    input::mouseSetRange(0, kMouseWidth - 1, 0, kMouseHeight - 1 + 8 * shell.layout.extraRows);
  }
  redrawMenuWords(shell);
}

// "pagescrollsize": PgUp/PgDn move a full or half a window.
void pageScrollCommand(App& app, uint16_t) {
  SettingsBlock& s = app.shell.settings;
  s.setPageScroll(!s.pageScroll());
  std::string text(kScrollMessage);
  text.replace(kScrollGap, 6, s.pageScroll() ? "half a" : "a full");
  messageBox(app.shell, MbContinue, text);
}

void keyboardClearingCommand(App& app, uint16_t) {
  Shell& shell = app.shell;
  SettingsBlock& s = shell.settings;
  s.setKeyboardClearing(!s.keyboardClearing());
  std::string text(kClearingDisabled);
  // Swaps three characters for three, so "now disabled" becomes "now  enabled" with two spaces and
  // the length is unchanged.
  if (s.keyboardClearing()) text.replace(text.find("dis"), 3, " en");
  messageBox(shell, MbContinue, text);
  redrawMenuWords(shell);
}

void keyRateCommand(App& app, uint16_t) {
  Shell& shell = app.shell;
  SettingsBlock& s = shell.settings;
  s.setKeyRate(!s.keyRate());
  // Only the flag changes here, which is why both texts speak of a later start or reboot.
  messageBox(shell, MbContinue, s.keyRate() ? kKeyRateOn : kKeyRateOff);
  redrawMenuWords(shell);
}

}  // namespace app
