// Tests for the hooks: the key rate at start-up, the clock, and Ctrl-Break.
#include "shell/sched/interrupt_hooks.h"

#include <gtest/gtest.h>

#include "platform/input/keyboard.h"
#include "shell/app/app.h"
#include "shell/app/key_handler.h"
#include "shell/app/startup.h"
#include "shell/sched/hook_test.h"

namespace sched {
namespace {

namespace key = input::key;

using testing::HookTest;

// Checks the key rate given to the keyboard, the clock that start-up draws, and Ctrl-Break on the
// main screen. The start-up tests build their own App, install the hooks before app::startUp and
// restore them at the end, because the hook state is one static object shared by all tests.
TEST_F(HookTest, KeyRateAtStartUpIsHalfASecondAndFifteenASecond) {
  setKeyRate(shell);
  EXPECT_EQ(console.input.repeatDelayMs, 500);
  EXPECT_EQ(console.input.repeatRate, 15);
}

TEST(StartUp, DrawsTheClockWithTheMainScreen) {
  core::testing::TestHome home;
  pc::HeadlessConsole console;
  app::App app;
  home.install();
  home.setClock("2026-03-04 13:45:00");
  const uint32_t ticks = input::tickCount();
  installHooks(app.shell);
  app::startUp(app, std::nullopt);
  // With no tick passed, timerTick cannot have drawn the clock, so start-up itself did.
  ASSERT_EQ(input::tickCount(), ticks) << "no tick has passed";
  EXPECT_EQ(app.shell.video().readText(24, 71, 8), " 1:45pm ");
  restoreHooks(app.shell);
}

TEST(CtrlBreak, DoesNothingOnTheMainScreen) {
  core::testing::TestHome home;
  pc::HeadlessConsole console;
  app::App app;
  home.install();
  installHooks(app.shell);
  app::startUp(app, std::nullopt);
  const screen::Screen before = screen::video();
  app::handleKey(app, {key::CtrlBreak, input::kCtrl});
  EXPECT_EQ(app.shell.run.pendingAction, core::ActNone);
  // Compares the characters of all 25 rows, not their colours.
  for (int r = 0; r < 25; ++r) EXPECT_EQ(screen::video().readText(r, 0, 80), before.readText(r, 0, 80)) << r;
  restoreHooks(app.shell);
}

}  // namespace
}  // namespace sched
