// For tests and benchmarks: the program's file manager with some of its answers replaced.
#pragma once

#include "shell/core/file_manager_interface.h"

namespace app::testing {

// Every call goes to the real file manager unless a subclass overrides it.
struct ForwardingFileManager : core::FileManagerInterface {
  explicit ForwardingFileManager(core::FileManagerInterface& program) : real(program) {}
  void command(core::FileCommand c, uint16_t key, uint8_t shift) override { real.command(c, key, shift); }
  void loadTree(const std::vector<uint8_t>& block) override { real.loadTree(block); }
  void saveTree(std::vector<uint8_t>& block) override { real.saveTree(block); }
  void dropHomeTree() override { real.dropHomeTree(); }
  bool enterCurrentPath() override { return real.enterCurrentPath(); }
  void rebuildTree() override { real.rebuildTree(); }
  void readFileList() override { real.readFileList(); }
  bool fileListUnfinished() const override { return real.fileListUnfinished(); }
  void finishFileList() override { real.finishFileList(); }
  uint64_t totalSize() const override { return real.totalSize(); }
  uint16_t taggedCount() const override { return real.taggedCount(); }
  uint16_t fileIndexOf(std::string_view name12) const override { return real.fileIndexOf(name12); }
  void goToStartupDirectory() override { real.goToStartupDirectory(); }

  core::FileManagerInterface& real;
};

}  // namespace app::testing
