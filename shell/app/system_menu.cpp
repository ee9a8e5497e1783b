// The "rows" command: 25, 43 or 50 rows, taking effect through a restart.
#include <string>

#include "platform/screen/display.h"
#include "shell/app/menu_commands.h"
#include "shell/core/message_box.h"

namespace core {
namespace {

constexpr std::string_view kTooSmall = "The terminal is too small for %R rows (it has %N). Enlarge it and try again.";
constexpr std::string_view kWhichRows =
    "Enter A, B or C for the number of screen rows desired (A=25,B=43 & C=50).";
constexpr std::string_view kFewerRows =
    "Warning! Changing to a lower number of rows may cause tool references to be lost from the bottom of some "
    "pages!";
constexpr int kFilesBarLimit = 20;

struct RowChoice {
  char key;
  int rows;
  uint8_t extraRows;
  std::string_view text;
};
constexpr RowChoice kChoices[] = {{'A', 25, 0, "25"}, {'B', 43, 18, "43"}, {'C', 50, 25, "50"}};

}  // namespace

void rowsCommand(App& app, uint16_t) {
  Shell& shell = app.shell;
  const RowChoice* choice = nullptr;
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
  if (choice->rows < shell.layout.screenRows() &&
      messageBox(shell, MbConfirm, kFewerRows) == input::key::Esc)
    return;
  shell.settings.setExtraRows(choice->extraRows);
  shell.settings.setRowCountText(choice->text);
  if (shell.fileManager.command) shell.fileManager.command(FileCommand::ForgetTags, 0, 0);
  WindowRecord& files = shell.window(kFilesWindow);
  if (files.cursorRow > kFilesBarLimit) files.cursorRow = kFilesBarLimit;
  tools::runSystemChange(shell, app.tools);
}

}  // namespace core
