// Tests for the reminder box: its text, and which keys close it.
#include "shell/sched/reminder_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/timer.h"
#include "shell/core/test_shell.h"

namespace sched {
namespace {

namespace key = input::key;

// The recorded rows show the box as it stood when a key was asked for, since the box is gone once
// showReminder() returns.
struct ReminderTest : ::testing::Test, core::testing::TestShell {
  std::vector<std::string> boxes;  // the box's rows 8-14 at each key read
  ReminderTest() {
    input::setKeyHook([this] {
      std::string rows;
      // 36 columns and a bar make 37 characters a row, which the substr() lengths below count on.
      for (int r = 8; r <= 14; ++r) rows += console.text(r, 23, 36) + "|";
      boxes.push_back(rows);
    });
  }
  // The hook holds this fixture's address, so it must go before the fixture does; a later key read
  // would otherwise call into a destroyed object.
  ~ReminderTest() override { input::setKeyHook(nullptr); }
};

// A text line holds 31 columns. The title fills 30, so the text starts on the next line, and 50
// characters without a blank break into 31 and 19.
TEST_F(ReminderTest, TitleAloneOnTheFirstLineThenTheText) {
  const struct {
    std::string text;
    std::string line1, line2;
  } cases[] = {
      {"", "", ""},
      {"Call the dentist about Friday", "Call the dentist about Friday", ""},
      {std::string(50, 'x'), std::string(31, 'x'), std::string(19, 'x')},
  };
  for (const auto& c : cases) {
    boxes.clear();
    console.pushKey(key::Enter);
    EXPECT_FALSE(showReminder(shell, c.text, false));
    ASSERT_EQ(boxes.size(), 1u);
    // A row as recorded: one blank, the text filled up to 35 columns, and the bar.
    auto pad = [](std::string s) { return " " + s + std::string(35 - s.size(), ' ') + "|"; };
    EXPECT_EQ(boxes[0].substr(0, 3 * 37), pad("     ***** REMINDER *****     ") + pad(c.line1) + pad(c.line2)) << c.text;
  }
}

// Three key reads and a false result: Esc and 'x' leave the box open, and Enter ends it.
TEST_F(ReminderTest, OneTimeReminderIgnoresEsc) {
  console.pushKey(key::Esc);
  console.pushKey('x');
  console.pushKey(key::Enter);
  EXPECT_FALSE(showReminder(shell, "once", false));
  EXPECT_FALSE(console.input.ranDry());
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_NE(boxes[0].find("<ENTER>=Continue"), std::string::npos);
  EXPECT_EQ(boxes[0].find("Turn OFF"), std::string::npos);
}

// Both keys close this box, so the return value alone tells the caller whether to turn the job
// off.
TEST_F(ReminderTest, RepeatingReminderTurnsOffWithEsc) {
  const struct {
    input::KeyCode key;
    bool turnedOff;
  } cases[] = {{key::Esc, true}, {key::Enter, false}};
  for (const auto& c : cases) {
    boxes.clear();
    console.pushKey(c.key);
    EXPECT_EQ(showReminder(shell, "every day", true), c.turnedOff);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("<ENTER>=Continue"), std::string::npos);
    EXPECT_NE(boxes[0].find("<ESCAPE>=Turn OFF"), std::string::npos);
  }
  // The next box has the usual label again.
  EXPECT_EQ(std::string(shell.box.escLabel), "Cancel  ");
}

}  // namespace
}  // namespace sched
