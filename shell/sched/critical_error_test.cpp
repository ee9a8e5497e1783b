// Tests for the critical-error box: its texts, Retry and Cancel, and the hooks held meanwhile.
#include "shell/sched/critical_error.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/input/keys.h"
#include "shell/sched/hook_test.h"

namespace sched {
namespace {

namespace key = input::key;
using testing::HookTest;

// Checks the wording of the error box, the answer and state each key leaves, and how a failing DOS
// call reaches the box. AnswersAndTheStateTheyLeave calls criticalError directly; the
// DriveNotReadyTest cases go through dos::create and the installed handler. Keys are queued before
// the call, because the box reads them before the call returns.
TEST(DiskErrorText, ChosenByTheCodeWithTheDrivesLetter) {
  const struct {
    int code, drive;
    const char* text;
  } cases[] = {
      {0, 1, "Write-Protect Error occurred on drive B:"},
      {1, 0, "Drive A: is not known to the system."},
      {2, 3, "Drive D: is not ready."},
      {12, 2, "General Disk Access Error (May simply be a file sharing violation)."},
      {7, 2, "General Disk Access Error (May simply be a file sharing violation)."},
  };
  for (const auto& c : cases) EXPECT_EQ(diskErrorText(c.code, c.drive), c.text) << c.code;
}

TEST_F(HookTest, AnswersAndTheStateTheyLeave) {
  const struct {
    bool disk;
    input::KeyCode key;
    const char* text;
    dos::CriticalAnswer answer;
    core::CriticalErrorState state;
  } cases[] = {
      {true, key::Enter, "Write-Protect Error occurred on drive B:", dos::CriticalAnswer::Retry, core::CriticalErrorState::None},
      {true, key::Esc, "Write-Protect Error occurred on drive B:", dos::CriticalAnswer::Ignore, core::CriticalErrorState::DiskErrorCancelled},
      {false, key::Enter,
       "System Failure. Program may terminate! If it does not, it is recommended that you exit VORTALIX immediately!",
       dos::CriticalAnswer::Ignore, core::CriticalErrorState::SystemFailure},
  };
  for (const auto& c : cases) {
    shell.run.criticalErrorState = core::CriticalErrorState::DiskErrorCancelled;  // left from an earlier error
    console.pushKey('r');              // not an answer
    console.pushKey(c.key);
    // Code 0 and drive 1 go in for each case, but the system failure ignores both.
    EXPECT_EQ(criticalError(shell, hookState(), c.disk, 0, 1), c.answer) << c.text;
    EXPECT_EQ(shell.run.criticalErrorState, c.state) << c.text;
    EXPECT_TRUE(boxShowed(c.text)) << c.text;
    // Reads the frame of the last wait. The Continue line is padded to 32 columns, the width of
    // the Retry line, so leftovers of a longer line would show.
    EXPECT_EQ(shown(core::box::kButtonRow, core::box::kEnterCol, 32),
              c.disk ? "<ENTER>=Retry    <ESCAPE>=Cancel" : "<ENTER>=Continue                ");
    EXPECT_FALSE(hookState().inCriticalError);
  }
}

// Renames the directory behind D: before the hooks go in, so that any use of the drive fails until
// a test renames it back.
struct DriveNotReadyTest : testing::HookTest {
  std::string away = t.home.driveD() + "-away";
  DriveNotReadyTest() {
    std::filesystem::rename(t.home.driveD(), away);
    start();
  }
  dos::Error openOnD() {
    dos::Handle h = -1;
    dos::Error e = dos::create("D:\\F.TXT", 0, h);
    if (e == dos::Error::None) dos::close(h);
    return e;
  }
};

TEST_F(DriveNotReadyTest, CancelGivesUpTheCall) {
  console.pushKey(key::Esc);
  EXPECT_EQ(openOnD(), dos::Error::NotReady);
  EXPECT_TRUE(boxShowed("Drive D: is not ready."));
  EXPECT_EQ(shell.run.criticalErrorState, core::CriticalErrorState::DiskErrorCancelled);
}

TEST_F(DriveNotReadyTest, RetryTriesAgainOnceTheDriveIsBack) {
  // The drive returns only when the box asks for its key, so the first attempt fails and the one
  // after Enter succeeds. A second key would run the rename again, with nothing left to rename.
  input::setKeyHook([&] { std::filesystem::rename(away, t.home.driveD()); });
  console.pushKey(key::Enter);
  EXPECT_EQ(openOnD(), dos::Error::None);
  EXPECT_EQ(shell.run.criticalErrorState, core::CriticalErrorState::None);
  EXPECT_TRUE(std::filesystem::exists(t.home.driveD() + "/f.txt"));
}

TEST_F(DriveNotReadyTest, TimerWorkWaitsWhileTheBoxIsUp) {
  // At 1080 ticks a minute, 2000 ms is about 36 ticks, and start() left the clock due at the
  // first; the blank cells show that timerTick held back.
  console.pushWait(2000);
  console.pushKey(key::Esc);
  (void)openOnD();
  EXPECT_EQ(cells(24, 71, 8), std::string(8, ' ')) << "no clock drawn during the box";
  // One tick is enough, since the held ticks left the counter at its limit.
  passTicks(1);
  EXPECT_EQ(cells(24, 71, 8), " 1:45pm ");
}

TEST_F(DriveNotReadyTest, NoBoxOnceTheHooksAreRemoved) {
  // Takes the critical handler away, so the error goes straight back to the caller and the queued
  // Esc stays unread.
  restoreHooks(shell);
  console.pushKey(key::Esc);
  EXPECT_EQ(openOnD(), dos::Error::NotReady);
  EXPECT_EQ(console.input.pending(), 1u) << "nobody asked";
}

}  // namespace
}  // namespace sched
