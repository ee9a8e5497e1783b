// Test fixture for the hooks: a Shell on the headless console with the hooks installed and
// the DOS clock running on the console's fake clock, so ticks and minutes pass together.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/dos/clock.h"
#include "platform/input/timer.h"
#include "shell/core/message_box.h"
#include "shell/core/test_shell.h"
#include "shell/sched/interrupt_hooks.h"

namespace sched::testing {

struct HookTest : ::testing::Test {
  core::testing::TestShell t;
  core::Shell& shell = t.shell;
  pc::HeadlessConsole& console = t.console;

  HookTest() {
    dos::setMonotonicClockForTests([this] { return int64_t(console.nowMs()) * 1000000; });
  }
  ~HookTest() override {
    restoreHooks(shell);
    dos::setMonotonicClockForTests(nullptr);
  }

  // The machine's time from now on ("YYYY-MM-DD HH:MM[:SS]"), then the hooks as start-up
  // leaves them: installed, the clock due at the next tick.
  void start(std::string_view when = "2026-03-04 13:45:00") {
    t.home.setClock(when);
    (void)dos::now();
    installHooks(shell);
  }
  // Lets ticks pass while the program waits.
  void passTicks(uint32_t n) {
    const uint32_t until = input::tickCount() + n;
    while (input::tickCount() < until) input::waitMs(10);
  }
  void passMinutes(double minutes) { passTicks(uint32_t(minutes * kTicksPerMinute)); }

  // What the video buffer holds now, and what was on screen at the last wait.
  std::string cells(int row, int col, int len) { return shell.video().readText(row, col, len); }
  std::string shown(int row, int col, int len) { return console.display.frame().readText(row, col, len); }
  // The message box's text, as it was on screen while the box waited.
  bool boxShowed(std::string_view text) {
    const std::vector<std::string> lines = core::wrapMessage(text);
    for (size_t i = 0; i < lines.size(); ++i)
      if (shown(core::box::kTextRow + int(i), core::box::kTextCol, core::box::kTextWidth) != lines[i]) return false;
    return !lines.empty();
  }
};

}  // namespace sched::testing
