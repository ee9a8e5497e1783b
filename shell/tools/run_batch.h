// KZ_RUNX.BAT: the batch of DOS commands a run collects, its backup KZ_RUNX.BAK, and its launch.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace tools {

enum class BatchBackup { Normal, View, Skip };

class RunBatch {
 public:
  // homeDir: the shell's home directory as a DOS path without a trailing backslash.
  explicit RunBatch(std::string homeDir) : home_(std::move(homeDir)) {}

  // Backs up the old batch (unless skipped), starts the new one and writes its first line;
  // in safety mode the batch sets the safety variable next and clears it when closed.
  dos::Error start(bool debugMode, bool safetyMode);
  dos::Error append(std::string_view textWithCrLf);
  dos::Error appendPause() { return append("PAUSE\r\n"); }
  // The batch collected takes the old one's place.
  dos::Error close();
  bool open() const { return handle_ >= 0; }

  // Runs the closed batch through COMSPEC ("/C" and its full path) and waits; false when
  // there is no COMSPEC or it could not be started.
  bool runInMemory();

  BatchBackup backup() const { return backup_; }
  void setBackup(BatchBackup b) { backup_ = b; }
  // The view-batch command: the next start backs up once, then skips.
  void prepareView() {
    if (backup_ == BatchBackup::Normal) backup_ = BatchBackup::View;
  }

  const std::string& home() const { return home_; }
  std::string batchPath() const { return home_ + "\\KZ_RUNX.BAT"; }
  std::string backupPath() const { return home_ + "\\KZ_RUNX.BAK"; }
  std::string newPath() const { return home_ + "\\KZ_RUNX.NEW"; }

 private:
  std::string home_;
  dos::Handle handle_ = -1;
  bool safety_ = false;
  BatchBackup backup_ = BatchBackup::Normal;
};

}  // namespace tools
