// Rename, delete and attribute changes; the texts the file commands share.
#include "shell/files/file_operations.h"

#include <cctype>

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"
#include "platform/input/keys.h"
#include "platform/text/trim.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_table.h"
#include "shell/files/file_manager.h"
#include "shell/tools/variables.h"

namespace files {

namespace {

// Renames, deletes and changes attributes of the tagged files, or of the current file when none is
// tagged, and supplies the name and message helpers for such commands. Each command walks the
// files through the file manager: it asks for the next one, reads its name from the settings,
// checks that the entry is still the one listed, acts on it, and ends the iteration so that the
// earlier current file returns. Rename and delete then ask for a new read of the list, while an
// attribute change is stored in the list and only redrawn. The answers kept for a whole run and
// the Shift state of the last message box are shared between the questions and the test for
// stopping.
constexpr std::string_view kRenameOne = "Rename file to:";
constexpr std::string_view kRenameTagged = "Rename all tagged files to:";
constexpr std::string_view kDeleteOne = "Delete of currently selected file will occur.";
constexpr std::string_view kDeleteTagged = "Delete of all tagged files will occur.";
// One of these bits is enough to make delete ask first.
constexpr uint8_t kProtectedBits = dos::kReadOnly | dos::kHidden | dos::kSystem;

struct AttributeKey {
  char key;
  uint8_t bit;
};
constexpr AttributeKey kAttributeKeys[] = {
    {'A', dos::kArchive}, {'R', dos::kReadOnly}, {'H', dos::kHidden}, {'S', dos::kSystem}};

}  // namespace

// As many characters are overwritten as are written, so the message keeps its length. With a gap
// of 12, "A.TXT" replaces five blanks and leaves seven; a longer name is cut at 12.
std::string withName(const NamedMessage& m, std::string_view name) {
  std::string text(m.text);
  text.replace(m.at, std::min(name.size(), m.width), name.substr(0, m.width));
  return text;
}

std::string targetName(std::string_view source, std::string_view targetText) {
  return tools::rewriteFileName(source, targetText);
}

// For the source "C:\DOS", the target "C:\DOS\*.BAK" has its last separator at 6 and gives 7,
// while "D:\*.BAK" gives nothing. Case is ignored.
std::optional<size_t> nameOffsetInSource(std::string_view targetText, std::string_view sourcePath) {
  size_t sep = targetText.rfind('\\');
  // The colon counts only when there is no backslash; otherwise "C:\DOS\X" would be split after
  // the drive.
  if (sep == std::string_view::npos) sep = targetText.find(':');
  if (sep == std::string_view::npos) return 0;
  // "X:NAME" is in X's current directory, which the run has entered: the source's, when
  // the drive is the source's.
  if (targetText[sep] == ':') {
    if (sep == 1 && !sourcePath.empty() && dos::upperCase(uint8_t(targetText[0])) == dos::upperCase(uint8_t(sourcePath[0])))
      return sep + 1;
    return std::nullopt;
  }
  // The root is compared as drive letter and colon.
  if (sourcePath.size() == 3 && sourcePath[2] == '\\') sourcePath.remove_suffix(1);
  const std::string_view dir = targetText.substr(0, sep);
  if (dir.size() != sourcePath.size()) return std::nullopt;
  for (size_t i = 0; i < dir.size(); ++i)
    if (dos::upperCase(uint8_t(dir[i])) != dos::upperCase(uint8_t(sourcePath[i]))) return std::nullopt;
  return sep + 1;
}

// Shift with Continue is used up here, because runStopped() would read it as a wish to stop. Shift
// with Skip is left in place and does end the run.
bool FileOperations::askContinue(const NamedMessage& m, std::string_view name, bool& all) {
  if (core::messageBoxSkip(shell_, core::MbEsc, withName(m, name)) == input::key::Esc) return false;
  if (shell_.box.lastAnswerShift & input::kShiftBits) {
    all = true;
    shell_.box.lastAnswerShift = 0;
  }
  return true;
}

void FileOperations::clearDiskError() {
  // Other error states are kept, and runStopped() will still see them.
  if (shell_.run.criticalErrorState == core::CriticalErrorState::DiskErrorCancelled)
    shell_.run.criticalErrorState = core::CriticalErrorState::None;
}

bool FileOperations::runStopped() const {
  return (shell_.box.lastAnswerShift & input::kShiftBits) != 0 || shell_.run.criticalErrorState != core::CriticalErrorState::None;
}

void FileOperations::untagAll() {
  // The tags must go first, since the redraw shows their count.
  files_.forgetTags();
  redrawFileWindow();
}

void FileOperations::redrawFileWindow() {
  core::drawWindow(shell_, shell_.window(core::kFilesWindow),
                   core::RedrawContents | core::RedrawFileMeaning | core::RedrawTaggedCount);
  core::drawHighlightBars(shell_, core::kFilesWindow);
}

// ---- rename

void FileOperations::rename() {
  if (!files_.checkCurrentFile()) return;
  const bool tagged = files_.list().taggedCount > 0;
  std::string pattern;
  if (core::messageBoxInput(shell_, core::MbNameInput, tagged ? kRenameTagged : kRenameOne, pattern, dos::kNameWidth) ==
      input::key::Esc)
    return;
  clearDiskError();
  bool more = true;
  while (more) {
    // False comes back together with the last file, so the body still runs for it, and a continue
    // on that file ends the loop.
    more = files_.nextIteratedFile(true);
    const std::string name = text::trimRight(shell_.settings.currentFileName());
    if (name.empty()) break;
    if (!files_.iteratedFileListed()) {
      if (core::messageBox(shell_, core::MbEsc, withName(kDeleteFailed, name)) == input::key::Esc) break;
      continue;
    }
    // The pattern is asked for once and applied to each name in turn. Going on after a failure
    // moves to the next file; Esc leaves the loop but still reaches endIteration().
    if (dos::rename(name, targetName(name, pattern)) != dos::Error::None &&
        core::messageBox(shell_, core::MbEsc, withName(kRenameFailed, name)) == input::key::Esc)
      break;
    if (shell_.run.criticalErrorState != core::CriticalErrorState::None) break;
  }
  files_.endIteration();
  files_.requestReread();
}

// ---- delete

void FileOperations::remove() {
  if (!files_.checkCurrentFile()) return;
  // An answer given for all files holds for one command, so those of an earlier delete are
  // cleared.
  resetAnswers();
  const bool tagged = files_.list().taggedCount > 0;
  if (core::messageBox(shell_, core::MbEsc, tagged ? kDeleteTagged : kDeleteOne) == input::key::Esc) return;
  core::showBusy(shell_);
  // Shift+Enter on the confirmation is no answer of the loop.
  shell_.box.lastAnswerShift = 0;
  deleteLoop();
  core::hideBusy(shell_);
  files_.requestReread();
}

// Once answered with Shift, the question is not asked again; askContinue() sets forGoodAll_
// through the reference.
bool FileOperations::askForGood(std::string_view name, dos::TrashRefusal why) {
  return forGoodAll_ || askContinue(why == dos::TrashRefusal::DiskFull ? kTrashFull : kNoTrash, name, forGoodAll_);
}

dos::Error FileOperations::deleteOne(const std::string& name, uint8_t attr) {
  // Only read-only goes: the trash keeps the other bits for the file's return.
  const uint8_t kept = uint8_t(attr & (dos::kHidden | dos::kSystem | dos::kArchive));
  // The read-only bit is taken off ahead of the delete: 0x21 becomes 0x20. If the trash refuses
  // the file and the user keeps it, the bit is put back below.
  if (attr & dos::kReadOnly) (void)dos::setAttributes(name, kept);
  dos::TrashRefusal refused = dos::TrashRefusal::None;
  const dos::Error e = dos::deleteFile(name, &refused);
  if (e != dos::Error::TrashRefused) return e;
  if (askForGood(name, refused)) return dos::deleteFileForReal(name);
  if (attr & dos::kReadOnly) (void)dos::setAttributes(name, uint8_t(kept | dos::kReadOnly));
  // Keeping the file was the user's choice, so the caller must not report a failure.
  return dos::Error::None;
}

// Returns false when the user or a disk error stopped the run, so that a caller working through
// several directories can stop as well.
bool FileOperations::deleteLoop() {
  clearDiskError();
  bool more = true;
  bool stopped = false;
  while (more && !stopped) {
    more = files_.nextIteratedFile(true);
    const std::string name = text::trimRight(shell_.settings.currentFileName());
    if (name.empty()) break;
    const uint8_t attr = files_.currentAttributes();
    if (!files_.iteratedFileListed()) {
      // Another file under the name is not the one the user chose.
      if (core::messageBox(shell_, core::MbEsc, withName(kDeleteFailed, name)) == input::key::Esc) stopped = true;
    } else if (!(attr & kProtectedBits) || warnAll_ || askContinue(kProtectedFile, name, warnAll_)) {
      if (deleteOne(name, attr) != dos::Error::None &&
          core::messageBox(shell_, core::MbEsc, withName(kDeleteFailed, name)) == input::key::Esc)
        stopped = true;
    }
    // Checked after skipped files too, because Shift may have been held on the Skip answer.
    if (runStopped()) stopped = true;
  }
  files_.endIteration();
  return !stopped;
}

// ---- attributes

void FileOperations::changeAttribute(uint16_t key, uint8_t shift) {
  uint8_t bit = 0;
  // The low byte of the key is compared in upper case, so 'h' and 'H' both choose hidden. A key
  // outside the table leaves bit at 0 and the command does nothing.
  for (const AttributeKey& a : kAttributeKeys)
    if (a.key == char(std::toupper(key & 0xFF))) bit = a.bit;
  if (bit == 0 || files_.list().count() == 0) return;
  const bool off = (shift & input::kShiftBits) != 0;
  bool more = true;
  while (more) {
    more = files_.nextIteratedFile(true);
    const std::string name = text::trimRight(shell_.settings.currentFileName());
    if (name.empty()) break;
    const uint8_t current = files_.currentAttributes();
    if (!files_.iteratedFileListed()) {
      if (core::messageBox(shell_, core::MbEsc, withName(kDeleteFailed, name)) == input::key::Esc) break;
      continue;
    }
    // The directory bit is kept out of the request and added again for display: hiding a directory
    // with 0x10 asks for 0x02 and shows 0x12.
    const uint8_t value = off ? uint8_t(current & ~dos::kDirectory & ~bit) : uint8_t((current & ~dos::kDirectory) | bit);
    uint8_t shown = uint8_t(value | (current & dos::kDirectory));
    // A change the host refused shows what the file really has.
    if (dos::setAttributes(name, value) != dos::Error::None && dos::getAttributes(name, shown) != dos::Error::None)
      shown = current;
    // This must come before the next step of the iteration, which moves on to another file.
    files_.setCurrentAttributes(shown);
  }
  files_.endIteration();
  redrawFileWindow();
}

}  // namespace files
