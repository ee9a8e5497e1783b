// Tests for the screen blanker: the idle delay, what counts as activity, waking, a due job.
#include "shell/sched/screen_blanker.h"

#include <gtest/gtest.h>

#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "shell/core/fatal_error.h"
#include "shell/core/navigation.h"
#include "shell/sched/hook_test.h"

namespace sched {
namespace {

// Scripted time runs through the installed hooks, and the picture shows whether the screen went
// blank or came back. The fixture sets a five-minute delay and paints a test picture; a test then
// calls start(), queues keys, clicks or waits on the console and lets time pass. Input has to be
// queued before the call that should meet it. blanked() and restored() compare the cells as well
// as the hook state's flag, so a flag that disagrees with the screen fails too.
struct BlankerTest : testing::HookTest {
  BlankerTest() {
    shell.settings.setBlankerMinutes(5);
    // A letter and a colour per row make a lost or shifted row visible: row 0 is 'a' in 0x10, row
    // 24 is 'y' in 0x28.
    for (int r = 0; r < 25; ++r) shell.video().write(r, 0, std::string(80, char('a' + r)), uint8_t(0x10 + r));
  }
  bool blanked() {
    const uint8_t blank = shell.colour(settings::ColourItem::Blanking);
    // Row 24 is not compared, so a pass says nothing about the last line.
    for (int r = 0; r < 24; ++r)
      for (int c = 0; c < 80; ++c)
        if (shell.video().charAt(r, c) != ' ' || shell.video().attrAt(r, c) != blank) return false;
    return hookState().blanked;
  }
  // The picture as drawn, but for the clock's cells.
  bool restored() {
    for (int r = 0; r < 25; ++r) {
      // On row 24 only columns 0 to 70 are compared; the clock may have changed the last nine.
      const int len = r == 24 ? 71 : 80;
      if (shell.video().readText(r, 0, len) != std::string(size_t(len), char('a' + r))) return false;
      if (shell.video().attrAt(r, 0) != 0x10 + r) return false;
    }
    return !hookState().blanked;
  }
};

TEST_F(BlankerTest, BlanksAfterTheDelayAndTheWakingKeyDoesNothingElse) {
  start();
  // The count must reach five full minutes and the next tick blanks, so 4.9 and then 5.0 plus a
  // little lie on either side of the limit.
  passMinutes(4.9);
  EXPECT_TRUE(restored());
  passMinutes(0.2);
  EXPECT_TRUE(blanked());
  // The 'x' is used up by the waking; the 'y' is the first key a reader gets.
  console.pushText("xy");
  EXPECT_EQ(input::readKey().code, 'y');
  EXPECT_TRUE(restored());
  EXPECT_FALSE(input::keyAvailable());
}

TEST_F(BlankerTest, ClicksCountAsActivityAndMovesDoNot) {
  const struct {
    const char* what;
    bool click;
    bool blankedAtFiveMinutes;
  } cases[] = {{"a click", true, false}, {"a move", false, true}};
  for (const auto& c : cases) {
    start();
    ASSERT_TRUE(input::mouseReset());
    // The event comes at three minutes. After a click only 2.1 idle minutes have passed at 5.1,
    // and three more make 5.1, enough to blank; a move leaves the first count running.
    console.pushWait(3 * 60 * 1000);
    if (c.click) console.pushClick(5, 5);
    else console.pushMove(5, 5);
    passMinutes(5.1);
    EXPECT_EQ(blanked(), c.blankedAtFiveMinutes) << c.what;
    passMinutes(3);
    EXPECT_TRUE(blanked()) << c.what;
    // The next case needs the picture back; the idle counters were already zeroed by
    // blankScreen().
    endBlanking(shell, hookState());
  }
}

TEST_F(BlankerTest, DelayZeroNeverBlanks) {
  shell.settings.setBlankerMinutes(0);
  start();
  passMinutes(9);
  EXPECT_TRUE(restored());
}

TEST_F(BlankerTest, ClickOnTheBlankScreenIsNotTakenAndDoesNotWake) {
  start();
  ASSERT_TRUE(input::mouseReset());
  // The pointer must be on before the blanking, since endBlanking() shows it again only if it was
  // shown then.
  input::mouseShow();
  passMinutes(5.1);
  ASSERT_TRUE(blanked());
  EXPECT_FALSE(input::mouseShown()) << "no pointer on a blank screen";
  console.pushClick(3, 3);
  passTicks(5);
  EXPECT_TRUE(blanked());
  EXPECT_EQ(input::mousePresses(input::kMouseLeft), 0);
  console.pushKey('q');
  passTicks(5);
  EXPECT_TRUE(restored());
  EXPECT_TRUE(input::mouseShown());
}

// The next job at 13:51, the screen blanked at 13:50; true when it is back once the job is due.
bool screenBackWhenTheJobFallsDue(BlankerTest& t, bool popUpListOpen) {
  t.start("2026-03-04 13:45:00");
  t.shell.menu.singleWindowMode = popUpListOpen;
  auto job = t.shell.settings.nextJob();
  // Stored as in the jobs file: year less 1900, hour and minute one higher, so 126, 3, 4, 14, 52
  // is 2026-03-04 13:51.
  const uint8_t key[] = {'S', 0xFE, 126, 3, 4, 14, 52, 'M', 'R', 0, 0};
  std::copy(std::begin(key), std::end(key), job.begin());
  t.shell.settings.setNextJobKnown(true);
  // This reaches 13:50:30, blank but not yet due; the 0.7 minutes below lead to 13:51:12.
  t.passMinutes(5.5);
  EXPECT_TRUE(t.blanked());
  EXPECT_FALSE(t.shell.run.jobDue);
  t.passMinutes(0.7);
  EXPECT_TRUE(t.shell.run.jobDue);
  return t.restored();
}

TEST_F(BlankerTest, JobFallingDueBringsTheScreenBack) { EXPECT_TRUE(screenBackWhenTheJobFallsDue(*this, false)); }

TEST_F(BlankerTest, JobFallingDueUnderAPopUpListLeavesTheScreenBlank) {
  EXPECT_FALSE(screenBackWhenTheJobFallsDue(*this, true));
  EXPECT_TRUE(blanked());
}

TEST_F(BlankerTest, MenuWaitFiresTheJobOnTheScreenBroughtBack) {
  start("2026-03-04 13:45:00");
  const uint8_t key[] = {'S', 0xFE, 126, 3, 4, 14, 52, 'M', 'R', 0, 0};  // 13:51
  std::copy(std::begin(key), std::end(key), shell.settings.nextJob().begin());
  shell.settings.setNextJobKnown(true);
  bool keyCame = false;
  input::setKeyHook([&] { keyCame = true; });  // the Esc is the wait's own, not a key
  const input::KeyEvent k = core::navigationLoop(shell);
  EXPECT_EQ(k.code, input::key::Esc);
  EXPECT_TRUE(shell.run.jobDue);
  EXPECT_FALSE(hookState().blanked);
  EXPECT_FALSE(keyCame);
  EXPECT_FALSE(console.input.ranDry());
  EXPECT_EQ(cells(10, 0, 80), std::string(80, char('a' + 10))) << "the screen is back";
}

TEST_F(BlankerTest, NoMemoryForTheSavedScreenIsFatal) {
  ::setenv("DOS_MEMORY_KB", "1", 1);
  start();
  // The Enter answers the error box, which comes up after five minutes. Pressed before that, it
  // would count as activity and put the blanking off.
  console.pushWait(6 * 60 * 1000);
  console.pushKey(input::key::Enter);
  EXPECT_THROW(passMinutes(7), core::FatalExit);
  // The exception leaves blankScreen() before it sets the flag.
  EXPECT_FALSE(hookState().blanked);
}

TEST_F(BlankerTest, IdleTimeStartsAgainWhenTheHooksComeBackAfterABatchRun) {
  start();
  passMinutes(4);
  restoreHooks(shell);
  passMinutes(4);
  EXPECT_TRUE(restored()) << "nothing counts while the batch runs";
  installHooks(shell);
  console.pushMove(1, 1);  // no activity, but the script is not dry
  // Had the four minutes from before the batch run been kept, the screen would go blank one minute
  // into this wait.
  passMinutes(4);
  EXPECT_TRUE(restored());
  passMinutes(1.1);
  EXPECT_TRUE(blanked());
}

TEST_F(BlankerTest, RemovingTheHooksBringsTheScreenBack) {
  start();
  passMinutes(5.1);
  ASSERT_TRUE(blanked());
  restoreHooks(shell);
  EXPECT_TRUE(restored());
}

}  // namespace
}  // namespace sched
