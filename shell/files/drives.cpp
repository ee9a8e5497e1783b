// The drive choice: the drive prompt, changing drives with the readiness question, and the
// drive list whose letters turn lower case for drives that were not found.
#include "shell/files/drives.h"

#include <string>

#include "platform/dos/dos.h"
#include "platform/input/keys.h"
#include "platform/text/letter_case.h"
#include "shell/core/message_box.h"
#include "shell/files/bookmarks.h"
#include "shell/files/file_manager.h"

namespace files {

namespace {

char pathDrive(std::string_view path) { return path.empty() ? 0 : text::upper(path[0]); }

// The BIOS was asked three times before a drive counted as not ready; a drive folder
// that comes back between two looks is ready.
bool driveReady(int drive) {
  for (int attempt = 0; attempt < 3; ++attempt)
    if (dos::driveStatus(drive) != dos::Error::NotReady) return true;
  return false;
}

void markDrive(core::Shell& shell, int drive, bool found) {
  const char letter = static_cast<char>((found ? 'A' : 'a') + drive);
  shell.settings.setDriveLetter(drive, letter);
}

}  // namespace

uint16_t drivePrompt(core::Shell& shell) {
  std::string text = "Enter (or click on) drive:           ";
  for (int d = 0; d < 26; ++d) text += shell.settings.driveLetter(d);
  shell.box.letterPick = true;
  const uint16_t key = core::messageBox(shell, core::MbEsc | core::MbAnyKey | core::MbNoEnter, text);
  shell.box.letterPick = false;
  return key;
}

bool changeDrive(core::Shell& shell, FileManager& files, char letter, bool quiet) {
  letter = text::upper(letter);
  if (letter < 'A' || letter > 'Z') {  // a damaged bookmark
    core::messageBox(shell, core::MbContinue, kDriveNotFound);
    return false;
  }
  const int drive = letter - 'A';
  const char previous = pathDrive(shell.settings.currentPath());
  core::showBusy(shell);
  for (;;) {
    (void)dos::selectDrive(drive);
    if (dos::currentDrive() != drive) {
      markDrive(shell, drive, false);
      core::messageBox(shell, core::MbContinue, kDriveNotFound);
      core::hideBusy(shell);
      return false;
    }
    if (driveReady(drive)) break;
    if (previous >= 'A' && previous <= 'Z') (void)dos::selectDrive(previous - 'A');
    std::string text = "Drive A: is not ready.";
    text[6] = letter;
    if (core::messageBox(shell, core::MbRetry | core::MbEsc, text) == input::key::Esc) {
      core::hideBusy(shell);
      return false;
    }
  }
  core::hideBusy(shell);
  markDrive(shell, drive, true);

  // The home drive's tree waits aside while another drive is shown.
  const char home = pathDrive(shell.run.homeDir);
  const bool single = shell.menu.singleWindowMode;
  if (!single && previous == home) files.saveHomeTree();
  if (letter == home && !single && files.homeTree().saved) {
    files.restoreHomeTree();
    return true;
  }
  files.resetToDriveRoot(letter, quiet);
  return true;
}

void drivesCommand(core::Shell& shell, FileManager& files) {
  const uint16_t key = drivePrompt(shell);
  if (key == input::key::Esc) return;
  if (key < 'A' || key > 'Z') {
    core::messageBox(shell, core::MbContinue, kDriveNotFound);
    return;
  }
  changeDrive(shell, files, static_cast<char>(key), false);
}

void installDriveHooks(core::Shell& shell, FileManager& files) {
  // The "Copy to:" menu's bookmark and drive root.
  files.operations().bookmarkDestination = [&shell] { return bookmarkDestination(shell); };
  files.operations().drivePrompt = [&shell] { return drivePrompt(shell); };
}

}  // namespace files
