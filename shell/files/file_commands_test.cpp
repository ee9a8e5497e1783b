// The file manager's command table: one row for each command.
#include "shell/files/file_commands.h"

#include <gtest/gtest.h>

namespace files {
namespace {

TEST(FileCommands, EachCommandHasExactlyOneHandler) {
  const auto last = static_cast<int>(core::FileCommand::ForgetTags);
  for (int c = 0; c <= last; ++c) {
    int rows = 0;
    for (const FileCommandRow& row : fileCommands()) {
      if (static_cast<int>(row.command) != c) continue;
      ++rows;
      EXPECT_NE(row.run, nullptr) << c;
    }
    EXPECT_EQ(rows, 1) << "command " << c;
  }
  EXPECT_EQ(fileCommands().size(), static_cast<size_t>(last + 1));
}

}  // namespace
}  // namespace files
