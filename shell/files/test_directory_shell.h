// Test fixture for the directory commands: a shell with the file manager on a real folder
// mounted as C, and the text of every message box that was shown.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/test_folder.h"
#include "platform/pc/headless_console.h"
#include "platform/screen/headless_display.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_lines.h"
#include "shell/files/current_path.h"
#include "shell/files/file_manager.h"
#include "shell/files/test_message_log.h"
#include "shell/files/test_sink.h"

namespace files::testing {

using Paths = std::vector<std::string>;

// What a folder holds, as sorted host paths relative to it; nothing when it is gone.
inline Paths contentsOf(const dos::TestFolder& folder, const std::string& dir) {
  Paths found;
  if (!std::filesystem::exists(folder.path(dir))) return found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path(dir)))
    found.push_back(std::filesystem::relative(e.path(), folder.path(dir)).string());
  std::sort(found.begin(), found.end());
  return found;
}

// C:\ holds DEST, OUT (with KEEP.TXT) and SRC:
//   SRC: A.TXT B.BAK, SUB (C.TXT D.BAK, DEEP with E.TXT), TWO (F.TXT)
// The tree shows the root expanded, the bar on the root.
struct DirectoryShellTest : ::testing::Test {
  dos::TestFolder folder;
  pc::HeadlessConsole console;
  MessageLog log;
  core::Shell shell;
  FileManager manager{shell};

  void SetUp() override {
    folder.dir("DEST");
    folder.file("OUT/KEEP.TXT", "keep");
    folder.file("SRC/A.TXT", "aaa");
    folder.file("SRC/B.BAK", "bb");
    folder.file("SRC/SUB/C.TXT", "c");
    folder.file("SRC/SUB/D.BAK", "d");
    folder.file("SRC/SUB/DEEP/E.TXT", "e");
    folder.file("SRC/TWO/F.TXT", "f");
    screen::setDisplay(&log);
    shell.run.homeDir = "C:\\";
    shell.settings = settings::initialSettings();
    settings::applyMonitorChoice(shell.settings, 'C');
    shell.settings.setFirstRun(false);
    shell.settings.setFirstTreeCopy(false);
    shell.settings.setCurrentPath("C:\\");
    manager.install();
    core::initMenuTexts(shell);
    core::paintMainScreen(shell);
    manager.resetToDriveRoot('C', false);
  }
  void TearDown() override { screen::setDisplay(&console.display); }

  void command(core::FileCommand c, uint16_t key = 0, uint8_t shift = 0) { shell.fileManager().command(c, key, shift); }
  std::string path() { return shell.settings.currentPath(); }
  // The index of the node with this path; 0 when the tree does not show it.
  uint16_t nodeOf(std::string_view dosPath) {
    TestSink sink;
    for (size_t i = 1; i <= manager.tree().count(); ++i)
      if (buildPath(manager.tree(), i, 'C', sink).text == dosPath) return uint16_t(i);
    return 0;
  }
  // The paths the tree shows, in order.
  std::vector<std::string> shownPaths() {
    TestSink sink;
    std::vector<std::string> paths;
    for (size_t i = 1; i <= manager.tree().count(); ++i) paths.push_back(buildPath(manager.tree(), i, 'C', sink).text);
    return paths;
  }
  // The bar onto the node, as a bar move does (the directory entered, its files read).
  void moveTreeTo(std::string_view dosPath) {
    const uint16_t index = nodeOf(dosPath);
    ASSERT_NE(index, 0) << dosPath;
    core::WindowRecord& w = shell.window(core::kDirectoryTreeWindow);
    w.currentIndex = index;
    w.cursorRow = static_cast<uint8_t>(w.top + index - 1);
    manager.onTreeMove();
  }
  void toggleNode(std::string_view dosPath) {
    moveTreeTo(dosPath);
    shell.window(core::kDirectoryTreeWindow).onCommand(core::WindowCommand::Enter, 0);
  }
  bool shown(std::string_view text) {
    for (const std::string& s : log.shown)
      if (s == text) return true;
    return false;
  }
  // The tree window's row of the node under the bar.
  std::string barLine() {
    const core::WindowRecord& w = shell.window(core::kDirectoryTreeWindow);
    return shell.video().readText(w.cursorRow, w.left, 18);
  }
  // Every pushed answer was taken and no question went unanswered.
  void expectAnswersUsed() {
    EXPECT_EQ(console.input.pending(), 0u);
    EXPECT_FALSE(console.input.ranDry());
  }
};

}  // namespace files::testing
