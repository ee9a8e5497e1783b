// COPY, XCOPY and MOVE onto an existing file, killed at each of their file calls: the
// source is never lost, and the destination is the old file or the new one.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/command/interpreter.h"
#include "platform/dos/test_crash.h"
#include "platform/dos/test_folder.h"

namespace command {
namespace {

TEST(OverwriteCrash, TheSourceStaysAndTheDestinationIsOldOrNew) {
  struct Case {
    const char* line;
    const char* destination;  // host path under the drives' folder
    bool moves;
  };
  const Case cases[] = {
      {"copy /y src.txt dst.txt", "c/dst.txt", false},
      {"copy /y /a src.txt dst.txt", "c/dst.txt", false},
      {"copy /y src.txt+two.txt dst.txt", "c/dst.txt", false},
      {"xcopy /y src.txt sub", "c/sub/src.txt", false},
      {"move /y src.txt dst.txt", "c/dst.txt", true},
      {"move /y src.txt e:\\dst.txt", "e/dst.txt", true},
  };
  const std::string fresh(70000, 'n');
  dos::TestFolder t;
  // Overwrites are final: with the trash in use MOVE puts the old file there first.
  const char* trash = ::getenv("DOS_TRASH");
  const std::string oldTrash = trash ? trash : "";
  ::setenv("DOS_TRASH", "off", 1);
  for (const Case& c : cases) {
    std::string after;  // the destination when the command ran to its end
    const auto prepare = [&] {
      std::filesystem::remove_all(t.root());
      std::filesystem::create_directory(t.root());
      t.file("c/src.txt", fresh);
      t.file("c/two.txt", "two");
      t.file("c/dst.txt", "old");
      t.file("c/sub/src.txt", "old");
      t.file("e/dst.txt", "old");
      t.mount("C=" + t.path("c") + ";E=" + t.path("e"));
    };
    const auto run = [&] {
      Interpreter in;
      in.runCommandLine(c.line);
    };
    prepare();
    ASSERT_TRUE(dos::runInChild(run)) << c.line;
    after = t.read(c.destination);
    ASSERT_NE(after, "old") << c.line;

    int runs = dos::killAtEachFileCall(prepare, run, [&](int call, bool finished) {
      const bool sourceThere = t.exists("c/src.txt");
      const std::string dst = t.read(c.destination);
      EXPECT_TRUE(dst == "old" || dst == after) << c.line << ", killed at call " << call << ": " << dst.size();
      if (sourceThere) {
        EXPECT_EQ(t.read("c/src.txt"), fresh) << c.line << ", call " << call;
      } else {
        EXPECT_TRUE(c.moves) << c.line << ", call " << call;
        EXPECT_EQ(dst, after) << c.line << ": the source is gone, so the destination holds it; call " << call;
      }
      if (finished) {
        EXPECT_EQ(dst, after) << c.line;
        EXPECT_EQ(sourceThere, !c.moves) << c.line;
      }
    });
    EXPECT_GT(runs, 1) << c.line;  // killed at least once
  }
  if (trash) ::setenv("DOS_TRASH", oldTrash.c_str(), 1);
  else ::unsetenv("DOS_TRASH");
}

}  // namespace
}  // namespace command
