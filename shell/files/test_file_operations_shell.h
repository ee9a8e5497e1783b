// Test fixture for the file commands: a shell with the file manager on a real folder
// mounted as C (DEST, and SRC with A.TXT, B.TXT and C.DOC), the bar on SRC, and the text of
// every message box that was shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/dos/test_folder.h"
#include "platform/input/keys.h"
#include "platform/pc/headless_console.h"
#include "shell/core/main_screen.h"
#include "shell/core/menu_lines.h"
#include "shell/files/file_manager.h"
#include "shell/files/test_message_log.h"

namespace files::testing {

using core::FileCommand;
using input::key::Enter;
using input::key::Esc;

struct FileOperationsTest : ::testing::Test {
  dos::TestFolder folder;
  pc::HeadlessConsole console;
  core::Shell shell;
  FileManager manager{shell};
  MessageLog log;

  void SetUp() override {
    screen::setDisplay(&log);
    folder.dir("DEST");
    folder.file("SRC/A.TXT", "aaa");
    folder.file("SRC/B.TXT", "bbbb");
    folder.file("SRC/C.DOC", "c");
    shell.settings = settings::initialSettings();
    settings::applyMonitorChoice(shell.settings, 'C');
    shell.settings.setFirstRun(false);
    shell.settings.setCurrentPath("C:\\");
    manager.install();
    core::initMenuTexts(shell);
    core::paintMainScreen(shell);
    manager.resetToDriveRoot('C', false);
    moveTreeTo(3);  // SRC
    ASSERT_EQ(shell.settings.currentPath(), "C:\\SRC");
  }

  void moveTreeTo(uint16_t index) {
    core::WindowRecord& w = shell.window(core::kDirectoryTreeWindow);
    w.currentIndex = index;
    w.cursorRow = static_cast<uint8_t>(w.top + index - 1);
    manager.onTreeMove();
  }
  void command(FileCommand c, uint16_t key = 0, uint8_t shift = 0) { shell.fileManager().command(c, key, shift); }
  // The Files window's bar onto a name (the list reads "." first only in subfolders).
  void selectFile(std::string_view name) {
    core::WindowRecord& w = shell.window(core::kFilesWindow);
    for (size_t i = 0; i < manager.list().count(); ++i) {
      if (manager.list().entries[i].fileName() != name) continue;
      w.currentIndex = uint16_t(i + 1);
      w.cursorRow = uint8_t(w.top + i);
      shell.settings.setCurrentFileName(std::string(name));
      return;
    }
    FAIL() << "no " << name;
  }
  void tag(std::string_view name) {
    selectFile(name);
    shell.window(core::kFilesWindow).onCommand(core::WindowCommand::Tag, 0);
  }
  uint8_t attributes(const std::string& dosPath) {
    uint8_t a = 0;
    EXPECT_EQ(dos::getAttributes(dosPath, a), dos::Error::None) << dosPath;
    return a;
  }
  // The target prompt's field emptied and the text typed in its place.
  void typeTarget(std::string_view text) {
    console.pushKey(input::key::Home);
    console.pushKey(input::key::CtrlEnd);
    console.pushText(text);
    console.pushKey(Enter);
  }
  void TearDown() override { screen::setDisplay(&console.display); }
  // Whether a message that holds all these texts was shown.
  bool shownWith(std::initializer_list<std::string_view> parts) {
    for (const std::string& s : log.shown) {
      bool all = true;
      for (std::string_view p : parts) all = all && s.find(p) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  // Every pushed answer was taken and no question went unanswered.
  void expectAnswersUsed() {
    EXPECT_EQ(console.input.pending(), 0u);
    EXPECT_FALSE(console.input.ranDry());
  }
};

}  // namespace files::testing
