// Compression of a data file: deleted records dropped by copying through its .BAK copy.
#include <string>

#include "shell/core/fatal_error.h"
#include "shell/core/message_box.h"
#include "shell/core/record_file.h"

namespace core {
namespace {

constexpr std::string_view kBakFailed =
    "Attempt to compress one of the system files failed  because a .BAK file could not be created.";

struct DataFile {
  std::string_view name;
  std::string_view backup;
  char type;  // the letter of a live record
  size_t typeColumn;
  dos::Handle RecordFiles::*handle;
};

DataFile dataFileOf(char typeLetter) {
  if (typeLetter == 'T') return {"KZ_TOOLS.DAT", "KZ_TOOLS.bak", 'T', 1, &RecordFiles::tools};
  return {"KZ_PAGES.DAT", "KZ_PAGES.bak", 'P', 0, &RecordFiles::pages};
}

// Opens or creates during the compression: any failure is the compression failure.
dos::Handle openForCopy(Shell& shell, const std::string& path, bool create) {
  dos::Handle h = -1;
  dos::Error e = create ? dos::create(path, 0, h) : dos::open(path, dos::Access::Read, h);
  if (e != dos::Error::None) fatalReadWriteError(shell);
  return h;
}

void copyLive(Shell& shell, const DataFile& f, dos::Handle from, dos::Handle to) {
  // Deleted records have a space where their type letter was.
  bool keep = true;
  // A line longer than one read (a page reference line at 43 or 50 rows) comes in pieces
  // that are copied without a line end between them.
  bool continued = false;
  while (std::optional<size_t> len = readLine(shell, from)) {
    std::string_view line = lastLine(shell);
    char type = line.size() > f.typeColumn ? line[f.typeColumn] : '\0';
    if (!continued) {
      if (type == f.type) keep = true;
      else if (type == ' ') keep = false;
    }
    continued = *len == RecordFiles::kLineSize;
    if (keep) {
      writeText(shell, to, line);
      if (!continued) writeLineEnd(shell, to);
    }
  }
}

}  // namespace

void compressFile(Shell& shell, char typeLetter) {
  const DataFile f = dataFileOf(typeLetter);
  if (!shell.files.toolEditorActive) showBusy(shell);
  std::string path = systemPath(shell, f.name);
  std::string backup = systemPath(shell, f.backup);
  (void)dos::setAttributes(backup, 0);
  (void)dos::deleteFileForReal(backup);

  shell.files.fileBeingCompressed = std::string(f.name);
  dos::Handle& handle = shell.files.*f.handle;
  closeFile(handle);
  handle = -1;
  if (dos::rename(path, backup) != dos::Error::None) {
    shell.files.fileBeingCompressed.clear();
    messageBox(shell, MbContinue, kBakFailed);
  } else {
    dos::Handle from = openForCopy(shell, backup, false);
    handle = openForCopy(shell, path, true);
    copyLive(shell, f, from, handle);
    shell.files.fileBeingCompressed.clear();
    closeFile(from);
    closeFile(handle);
  }
  handle = openSystemFile(shell, f.name, dos::Access::ReadWrite);
  if (!shell.files.toolEditorActive) hideBusy(shell);
}

}  // namespace core
