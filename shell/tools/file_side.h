// What a tool run needs from the file manager: the current file, the tagged files, %A and %D.
#pragma once

#include <string>

#include "shell/core/shell.h"

namespace tools {

// files::FileManager is the program's; tests give their own.
class FileSide {
 public:
  virtual ~FileSide() = default;
  virtual std::string currentFileName() = 0;  // as the file window shows it
  virtual void setCurrentFileName(std::string name) = 0;
  virtual std::string attributes() = 0;  // %A of the file being processed
  // The tagged files one by one as the current file: false from begin when none is tagged.
  virtual bool beginTagged() = 0;
  // After beginTagged: false when all the tagged files had gone from the disk.
  virtual bool taggedFilesLeft() = 0;
  virtual bool lastTagged() = 0;
  virtual bool nextTagged() = 0;
  virtual void endTagged() = 0;
  virtual std::string currentDirectory() = 0;  // %D
  virtual void forgetTags() = 0;
  // A valid current file for the commands that need one.
  virtual bool checkCurrentFile() = 0;
};

// No file window: the current file and directory as the settings hold them, nothing tagged.
class SettingsFileSide : public FileSide {
 public:
  explicit SettingsFileSide(core::Shell& shell) : shell_(shell) {}
  std::string currentFileName() override;
  void setCurrentFileName(std::string name) override;
  std::string attributes() override { return {}; }
  bool beginTagged() override { return false; }
  bool taggedFilesLeft() override { return true; }
  bool lastTagged() override { return true; }
  bool nextTagged() override { return false; }
  void endTagged() override {}
  std::string currentDirectory() override;
  void forgetTags() override {}
  bool checkCurrentFile() override { return true; }

 private:
  core::Shell& shell_;
};

}  // namespace tools
