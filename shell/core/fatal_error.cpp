// The fatal messages and the one way out of any depth.
#include "shell/core/fatal_error.h"

#include "shell/core/message_box.h"

namespace core {
namespace {

// The blanks are fixed gaps that are overwritten in place, so a change to the wording before them
// must also change the offsets below.
constexpr std::string_view kSystemFileTemplate =
    "Error occurred on the system file:              (                   )!  Program will terminate.";
constexpr size_t kNameGap = 35;   // the 13 blanks after "file: "
constexpr size_t kErrorGap = 49;  // the 19 blanks inside the parentheses

constexpr std::string_view kReadWriteFailed =
    "VORTALIX could not read or write one of the system files. Program will terminate.";
constexpr std::string_view kOutOfMemory =
    "Insufficient memory for VORTALIX to continue running. Program will terminate.";
constexpr std::string_view kCompressFailed =
    "Warning!! Compress of system file              failed. Program will terminate after next message...";
constexpr size_t kCompressNameGap = 34;
constexpr std::string_view kCompressFailedNext =
    "...The original system file now has a .BAK extension. Restore the extension to .DAT before "
    "restarting VORTALIX.";

// Each name is exactly 19 characters, blanks included, to match the gap it replaces; a different
// length would shift the closing parenthesis and the text after it.
std::string_view errorName(dos::Error error) {
  switch (error) {
    case dos::Error::FileNotFound:
    case dos::Error::PathNotFound: return "File was not found ";
    case dos::Error::TooManyOpenFiles: return "Too many files open";
    case dos::Error::AccessDenied: return " Access was denied ";
    case dos::Error::InvalidHandle: return "Invalid handle used";
    default: return " Unknown error     ";
  }
}

// Cuts or pads the name to 13 characters, so the text keeps its length: "KZ_TOOLS.DAT" has 12 and
// gets one blank.
std::string withName(std::string_view templ, size_t gap, std::string_view name) {
  std::string text(templ);
  std::string padded(name.substr(0, 13));
  padded.resize(13, ' ');
  text.replace(gap, 13, padded);
  return text;
}

}  // namespace

// The exception unwinds all callers up to its handler, so nothing after a call to this runs.
void terminateShell(Shell&) { throw FatalExit{}; }

std::string systemFileMessage(std::string_view name, dos::Error error) {
  std::string text = withName(kSystemFileTemplate, kNameGap, name);
  text.replace(kErrorGap, 19, errorName(error));
  return text;
}

void fatalFileError(Shell& shell, std::string_view name, dos::Error error) {
  // The flag covers a single failure. It is cleared here and the function returns, so a caller
  // that sets it must cope with the file not being open.
  if (shell.files.toleratedOpenFailure) {
    shell.files.toleratedOpenFailure = false;
    return;
  }
  messageBox(shell, MbContinue, systemFileMessage(name, error));
  terminateShell(shell);
}

void fatalReadWriteError(Shell& shell) {
  if (!shell.files.fileBeingCompressed.empty()) {
    // Copied before the clear, because the first message still needs the name.
    std::string name = shell.files.fileBeingCompressed;
    shell.files.fileBeingCompressed.clear();
    messageBox(shell, MbContinue, withName(kCompressFailed, kCompressNameGap, name));
    // Follows the first message, which announces it, and tells the user where the original data
    // now is.
    messageBox(shell, MbContinue, kCompressFailedNext);
    terminateShell(shell);
  }
  // Reached only when no compression was under way, since terminateShell() above does not return.
  messageBox(shell, MbContinue, kReadWriteFailed);
  terminateShell(shell);
}

void fatalMemoryError(Shell& shell) {
  messageBox(shell, MbContinue, kOutOfMemory);
  terminateShell(shell);
}

}  // namespace core
