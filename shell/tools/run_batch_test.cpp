// KZ_RUNX.BAT content and its KZ_RUNX.BAK backup states.
#include "shell/tools/run_batch.h"

#include <gtest/gtest.h>

#include "platform/dos/test_folder.h"

namespace tools {
namespace {

void writeBatch(RunBatch& b, const std::string& command, bool debug = false) {
  ASSERT_EQ(b.start(debug, false), dos::Error::None);
  ASSERT_EQ(b.append(command + "\r\n"), dos::Error::None);
  ASSERT_EQ(b.close(), dos::Error::None);
}

// In safety mode the batch tells its own programs, since the start batch's interpreter runs
// it without the shell, and takes it back before the shell starts again.
TEST(RunBatch, FirstLinePauseAndSafetyMode) {
  struct Case {
    bool debug;
    bool safety;
    const char* batch;
  } cases[] = {
      {false, false, "@ECHO off\r\ncopy a b\r\nPAUSE\r\n"},
      {true, false, "@ECHO on \r\ncopy a b\r\nPAUSE\r\n"},
      {false, true, "@ECHO off\r\n@SET VORTALIX_SAFETY=on\r\ncopy a b\r\nPAUSE\r\n@SET VORTALIX_SAFETY=\r\n"},
      {true, true, "@ECHO on \r\n@SET VORTALIX_SAFETY=on\r\ncopy a b\r\nPAUSE\r\n@SET VORTALIX_SAFETY=\r\n"},
  };
  dos::TestFolder t;
  t.dir("vortalix");
  RunBatch b("C:\\VORTALIX");
  for (const Case& c : cases) {
    ASSERT_EQ(b.start(c.debug, c.safety), dos::Error::None);
    b.append("copy a b\r\n");
    b.appendPause();
    ASSERT_EQ(b.close(), dos::Error::None);
    EXPECT_EQ(t.read("vortalix/kz_runx.bat"), c.batch) << c.debug << c.safety;
    EXPECT_EQ(b.close(), dos::Error::None);  // a second close writes nothing more
    EXPECT_EQ(t.read("vortalix/kz_runx.bat"), c.batch) << c.debug << c.safety;
  }
}

TEST(RunBatch, BackupStatesForViewing) {
  dos::TestFolder t;
  t.dir("vortalix");
  RunBatch b("C:\\VORTALIX");
  writeBatch(b, "first");
  writeBatch(b, "second");
  // The second start renamed the first batch before creating its own, so the backup lags one batch
  // behind.
  EXPECT_EQ(t.read("vortalix/kz_runx.bak"), "@ECHO off\r\nfirst\r\n");

  // Viewing backs up once, then the viewer's own batch is not backed up again.
  b.prepareView();
  // This start finds View, moves "second" to the backup and then sets Skip for the starts that
  // follow.
  writeBatch(b, "view run");
  EXPECT_EQ(t.read("vortalix/kz_runx.bak"), "@ECHO off\r\nsecond\r\n");
  EXPECT_EQ(b.backup(), BatchBackup::Skip);
  writeBatch(b, "view again");
  EXPECT_EQ(t.read("vortalix/kz_runx.bak"), "@ECHO off\r\nsecond\r\n");
}

TEST(RunBatch, ReadOnlyOldBatchIsReplaced) {
  dos::TestFolder t;
  t.dir("vortalix");
  RunBatch b("C:\\VORTALIX");
  // With Skip no rename moves the read-only file away, so start has to clear the attribute before
  // it can create.
  b.setBackup(BatchBackup::Skip);
  writeBatch(b, "old");
  ASSERT_EQ(dos::setAttributes("C:\\VORTALIX\\KZ_RUNX.BAT", dos::kReadOnly), dos::Error::None);
  writeBatch(b, "new");
  EXPECT_EQ(t.read("vortalix/kz_runx.bat"), "@ECHO off\r\nnew\r\n");
}

TEST(RunBatch, MissingHomeIsReported) {
  dos::TestFolder t;
  RunBatch b("C:\\NOWHERE");
  EXPECT_NE(b.start(false, true), dos::Error::None);
  EXPECT_FALSE(b.open());
}

}  // namespace
}  // namespace tools
