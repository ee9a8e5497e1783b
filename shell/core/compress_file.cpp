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
};

DataFile dataFileOf(char typeLetter) {
  if (typeLetter == 'T') return {"KZ_TOOLS.DAT", "KZ_TOOLS.bak", 'T', 1};
  if (typeLetter == 'P') return {"KZ_PAGES.DAT", "KZ_PAGES.bak", 'P', 0};
  return {"KZ_JOBS!.DAT", "KZ_JOBS!.bak", 'S', 0};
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

// The live lines of a file kept open, read through its handle.
std::string liveLines(Shell& shell, const DataFile& f, dos::Handle from) {
  std::string out;
  // Deleted records have a space where their type letter was.
  bool keep = true;
  // A line longer than one read (a page reference line at 43 or 50 rows) comes in pieces
  // that are copied without a line end between them.
  bool continued = false;
  seekStart(shell, from);
  while (std::optional<size_t> len = readLine(shell, from)) {
    std::string_view line = lastLine(shell);
    char type = line.size() > f.typeColumn ? line[f.typeColumn] : '\0';
    if (!continued) {
      if (type == f.type) keep = true;
      else if (type == ' ') keep = false;
    }
    continued = *len == RecordFiles::kLineSize;
    if (keep) {
      out += line;
      if (!continued) out += "\r\n";
    }
  }
  return out;
}

}  // namespace

// The live records go to NAME.NEW, committed, before the file is touched; then the file
// becomes the .BAK and NAME.NEW takes its place. A crash leaves the file, or the .NEW and
// the .BAK that a start takes back (recoverSystemFile).
void compressFile(Shell& shell, char typeLetter, dos::Handle* keptOpen) {
  const DataFile f = dataFileOf(typeLetter);
  if (!shell.fullScreenEditor) showBusy(shell);
  const std::string path = systemPath(shell, f.name);
  const std::string backup = systemPath(shell, f.backup);
  const std::string fresh = path.substr(0, path.rfind('.')) + ".NEW";
  (void)dos::setAttributes(backup, 0);
  (void)dos::deleteFileForReal(backup);
  // The jobs file is not kept open.
  dos::Handle* handle = f.type == 'S' ? nullptr : keptOpen;
  const std::string live = handle ? liveLines(shell, f, *handle) : liveJobs(readSystemFile(shell, f.name), f.type);
  // Until the rename the file is whole: a failure leaves it so, and the shell goes on.
  bool moved = false;
  if (writeNewSystemFile(shell, f.name, live) == dos::Error::None) {
    if (handle) {
      closeFile(*handle);
      *handle = -1;
    }
    (void)dos::setAttributes(path, 0);
    moved = dos::rename(path, backup) == dos::Error::None;
  }
  if (!moved) {
    (void)dos::deleteFileForReal(fresh);
    messageBox(shell, MbContinue, kBakFailed);
  } else {
    shell.files.fileBeingCompressed = std::string(f.name);
    if (dos::replaceFile(fresh, path) != dos::Error::None) fatalReadWriteError(shell);
    shell.files.fileBeingCompressed.clear();
  }
  if (handle && *handle < 0) *handle = openSystemFile(shell, f.name, dos::Access::ReadWrite);
  if (!shell.fullScreenEditor) hideBusy(shell);
}

}  // namespace core
