// Test fixture: a freshly installed home, a headless console and the whole program, not yet started.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/input/keys.h"
#include "platform/input/timer.h"
#include "platform/pc/headless_console.h"
#include "shell/app/app.h"
#include "shell/core/record_file.h"
#include "shell/core/test_home.h"
#include "shell/tools/tools_file.h"

namespace app::testing {

struct TestApp {
  core::testing::TestHome home;
  pc::HeadlessConsole console;
  app::App app;
  core::Shell& shell = app.shell;

  TestApp() { home.install(); }
  // A test's key hook must not outlive the fixture it writes to.
  ~TestApp() { input::setKeyHook(nullptr); }

  // Replaces the tools file under the open handle with the version line and these records.
  void toolsFile(const std::string& records) {
    core::closeFile(app.tools.dataFiles.tools);
    home.write("KZ_TOOLS.DAT", ";v3.0 \r\n" + records);
    app.tools.dataFiles.tools = core::openSystemFile(shell, tools::kToolsFileName, dos::Access::ReadWrite);
  }
  std::string toolsFileNow() {
    core::closeFile(app.tools.dataFiles.tools);
    std::string bytes = home.read("KZ_TOOLS.DAT");
    app.tools.dataFiles.tools = core::openSystemFile(shell, tools::kToolsFileName, dos::Access::ReadWrite);
    return bytes;
  }
  void keys(std::initializer_list<input::KeyEvent> ks) {
    for (const input::KeyEvent& k : ks) console.pushKey(k);
  }
  // Typed text ended by Enter.
  void text(std::string_view t) {
    console.pushText(t);
    console.pushKey(input::key::Enter);
  }
};

}  // namespace app::testing
