// The critical-error question: its message and how each answer key is taken.
#include "platform/command/critical_error.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/run_program/run_program.h"
#include "platform/input/typeahead_file.h"

namespace command {
namespace {

// Asks the critical-error question once for each row of a table and compares the console text and
// the returned answer with the row. The answer keys are put into a type-ahead file first, because
// askCriticalError waits until it gets a key it knows.
TEST(CriticalErrorTest, AsksAndTakesTheAnswerKey) {
  struct Case {
    dos::CriticalKind kind;
    int drive;
    bool writing;
    std::vector<input::KeyEvent> keys;
    dos::CriticalAnswer answer;
    const char* shown;
  } cases[] = {
      {dos::CriticalKind::NotReady, 0, false, {{'r', 0}}, dos::CriticalAnswer::Retry,
       "\r\nNot ready reading drive A\r\nAbort, Retry, Ignore, Fail?R\r\n"},
      {dos::CriticalKind::WriteProtect, 2, true, {{'x', 0}, {'I', 2}}, dos::CriticalAnswer::Ignore,
       "\r\nWrite protect error writing drive C\r\nAbort, Retry, Ignore, Fail?I\r\n"},
      {dos::CriticalKind::GeneralFailure, 3, false, {{'a', 0}}, dos::CriticalAnswer::Fail,
       "\r\nGeneral failure reading drive D\r\nAbort, Retry, Ignore, Fail?A\r\n"},
      {dos::CriticalKind::GeneralFailure, 3, true, {{'f', 0}}, dos::CriticalAnswer::Fail,
       "\r\nGeneral failure writing drive D\r\nAbort, Retry, Ignore, Fail?F\r\n"},
  };
  run_program::TempFolder folder;
  std::string keys = folder.path() + "/keys";
  ::setenv("DOS_TYPEAHEAD", keys.c_str(), 1);
  for (const auto& c : cases) {
    ASSERT_TRUE(input::appendTypeahead(keys, c.keys));
    testing::internal::CaptureStdout();
    dos::CriticalAnswer answer = askCriticalError(c.kind, c.drive, c.writing);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.shown);
    EXPECT_EQ(answer, c.answer) << c.shown;
  }
  ::unsetenv("DOS_TYPEAHEAD");
}

}  // namespace
}  // namespace command
