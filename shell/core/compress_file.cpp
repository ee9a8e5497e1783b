// Compression of a data file: deleted records dropped, the file as it was kept as .BAK.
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
  dos::Handle RecordFiles::*handle;  // none: the file is not kept open (jobs)
};

DataFile dataFileOf(char typeLetter) {
  if (typeLetter == 'T') return {"KZ_TOOLS.DAT", "KZ_TOOLS.bak", 'T', 1, &RecordFiles::tools};
  if (typeLetter == 'P') return {"KZ_PAGES.DAT", "KZ_PAGES.bak", 'P', 0, &RecordFiles::pages};
  return {"KZ_JOBS!.DAT", "KZ_JOBS!.bak", 'S', 0, nullptr};
}

// A job's header is a fixed block: mark, 0xFE, nine key bytes that may hold a CR or an LF,
// then CR LF; the line after it is the job's text.
constexpr size_t kJobHeaderBlock = 13;
constexpr char kDeletedMark = ' ';

bool jobHeaderAt(std::string_view b, size_t at, char liveMark) {
  return at + kJobHeaderBlock <= b.size() && (b[at] == liveMark || b[at] == kDeletedMark) &&
         uint8_t(b[at + 1]) == kRecordMark && b[at + kJobHeaderBlock - 2] == '\r' && b[at + kJobHeaderBlock - 1] == '\n';
}

// Just after the CR (and LF) of the line that starts at `at`, or the end.
size_t lineEndAt(std::string_view b, size_t at) {
  const size_t cr = b.find('\r', at);
  if (cr == std::string_view::npos) return b.size();
  return cr + 1 < b.size() && b[cr + 1] == '\n' ? cr + 2 : cr + 1;
}

// The jobs file without its deleted jobs; the leading line and bytes that hold no job stay.
std::string liveJobs(std::string_view b, char liveMark) {
  std::string out;
  size_t at = 0;
  while (at < b.size()) {
    size_t end = at;
    bool keep = true;
    if (jobHeaderAt(b, at, liveMark)) {
      keep = b[at] == liveMark;
      end = at + kJobHeaderBlock;
      if (end < b.size() && !jobHeaderAt(b, end, liveMark)) end = lineEndAt(b, end);
    } else {
      end = lineEndAt(b, at);
    }
    if (keep) out.append(b.substr(at, end - at));
    at = end;
  }
  return out;
}

// A file not kept open is written beside as NAME.NEW, which takes its place only once
// whole, so a full disk leaves the file as it was; then the file becomes the .BAK.
void compressBeside(Shell& shell, const DataFile& f, const std::string& path, const std::string& backup) {
  const std::string live = liveJobs(readSystemFile(shell, f.name), f.type);
  const std::string fresh = path.substr(0, path.rfind('.')) + ".NEW";
  shell.files.fileBeingCompressed = std::string(f.name);
  (void)dos::setAttributes(fresh, 0);
  dos::Handle h = -1;
  dos::Error e = dos::create(fresh, 0, h);
  if (e == dos::Error::None) {
    uint32_t done = 0;
    e = dos::write(h, live.data(), uint32_t(live.size()), done);
    if (e == dos::Error::None && done != live.size()) e = dos::Error::DiskFull;
    if (dos::Error c = dos::close(h); e == dos::Error::None) e = c;
  }
  if (e != dos::Error::None) {
    (void)dos::deleteFileForReal(fresh);
    fatalReadWriteError(shell);
  }
  (void)dos::setAttributes(path, 0);
  if (dos::rename(path, backup) != dos::Error::None) {
    (void)dos::deleteFileForReal(fresh);
    shell.files.fileBeingCompressed.clear();
    messageBox(shell, MbContinue, kBakFailed);
    return;
  }
  if (dos::rename(fresh, path) != dos::Error::None) fatalReadWriteError(shell);
  shell.files.fileBeingCompressed.clear();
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
  if (!f.handle) {
    compressBeside(shell, f, path, backup);
    if (!shell.files.toolEditorActive) hideBusy(shell);
    return;
  }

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
