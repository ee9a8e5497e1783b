// KZ_RUNX.BAT: the batch of DOS commands a run collects, its backup KZ_RUNX.BAK, and its launch.
#include "shell/tools/run_batch.h"

namespace tools {

namespace {

// The start batch's interpreter runs an out-of-memory batch without the shell, so the
// batch itself tells its programs (EDIT) of safety mode, and takes it back at its end.
std::string safetyLine(std::string_view value) {
  return "@SET " + std::string(dos::kSafetyModeVariable) + "=" + std::string(value) + "\r\n";
}

}  // namespace

dos::Error RunBatch::start(bool debugMode, bool safetyMode) {
  if (open()) close();
  uint8_t attr = 0;
  if (dos::getAttributes(batchPath(), attr) == dos::Error::None && (attr & dos::kReadOnly))
    dos::setAttributes(batchPath(), static_cast<uint8_t>(attr & ~dos::kReadOnly));
  if (backup_ != BatchBackup::Skip) {
    // The old batch replaces the backup in one step; either file may be missing.
    dos::setAttributes(backupPath(), 0);
    dos::replaceFile(batchPath(), backupPath(), false);
    if (backup_ == BatchBackup::View) backup_ = BatchBackup::Skip;
  }
  // Collected beside and put in place when closed, so that a crash or a full disk never
  // leaves half a batch to run. Not flushed: losing it loses nothing the user made.
  dos::setAttributes(newPath(), 0);
  dos::Error e = dos::create(newPath(), 0, handle_);
  if (e != dos::Error::None) {
    handle_ = -1;
    return e;
  }
  safety_ = safetyMode;
  e = append(debugMode ? "@ECHO on \r\n" : "@ECHO off\r\n");
  if (e == dos::Error::None && safety_) e = append(safetyLine("on"));
  return e;
}

dos::Error RunBatch::append(std::string_view text) {
  if (!open()) return dos::Error::InvalidHandle;
  uint32_t done = 0;
  dos::Error e = dos::write(handle_, text.data(), static_cast<uint32_t>(text.size()), done);
  // DOS reports a full disk as a short count without an error.
  if (e == dos::Error::None && done != text.size()) e = dos::Error::DiskFull;
  return e;
}

dos::Error RunBatch::close() {
  if (!open()) return dos::Error::None;
  dos::Error ended = safety_ ? append(safetyLine("")) : dos::Error::None;
  dos::Error e = dos::close(handle_);
  if (e == dos::Error::None) e = ended;
  handle_ = -1;
  if (e == dos::Error::None) e = dos::replaceFile(newPath(), batchPath(), false);
  if (e != dos::Error::None) dos::deleteFileForReal(newPath());
  return e;
}

bool RunBatch::runInMemory() {
  if (close() != dos::Error::None) return false;
  auto comspec = dos::getEnv("COMSPEC");
  if (!comspec || comspec->empty()) return false;
  int errorlevel = 0;
  std::string home = home_;
  return dos::exec(*comspec, "/C " + home + "\\kz_runx.bat", errorlevel) == dos::Error::None;
}

}  // namespace tools
