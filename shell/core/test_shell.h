// Test fixture: a fresh home, a headless console and a Shell at home with the settings as installed.
#pragma once

#include "platform/pc/headless_console.h"
#include "settings/settings_block.h"
#include "shell/core/shell.h"
#include "shell/core/test_home.h"

namespace core::testing {

// The monitor choice is left to the test: some check what the bare installed settings do.
struct TestShell {
  TestHome home;
  pc::HeadlessConsole console;
  Shell shell;
  TestShell() {
    shell.run.homeDir = "C:\\";
    shell.settings = settings::initialSettings();
  }
};

}  // namespace core::testing
