// The type-ahead file shared by stuffers and readers in different processes.
#include "platform/input/typeahead_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace input {
namespace {

// Runs the type-ahead functions on real files, named with the process id so that parallel runs do
// not share one. The first test races a forked appender against both takers; the second feeds them
// handwritten lines. Each starts by removing its file, since leftover keys would be taken as its
// own.
std::string tempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/" + name + "." + std::to_string(::getpid());
}

// A stuffer in another process appends while this one takes keys: every key arrives
// exactly once and in order, whichever of the two readers takes it.
TEST(TypeaheadFile, KeysStuffedWhileAnotherProgramTakesThemAreNeitherLostNorDoubled) {
  const std::string path = tempPath("typeahead-race");
  std::remove(path.c_str());
  constexpr int kKeys = 2000;
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The code doubles as a sequence number, so a loss, repeat or swap shows in the values. _exit
    // skips the exit handlers and stdio buffers inherited from the parent.
    for (int i = 0; i < kKeys; ++i)
      if (!appendTypeahead(path, {KeyEvent{static_cast<KeyCode>(i), 0}})) ::_exit(1);
    ::_exit(0);
  }
  std::vector<int> taken;
  auto takeSome = [&] {
    if (taken.size() % 2 == 0) {
      if (auto k = takeTypeahead(path)) taken.push_back(k->code);
    } else {
      for (const KeyEvent& k : takeAllTypeahead(path)) taken.push_back(k.code);
    }
  };
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) != child) takeSome();
  // The appender is done, so two calls that add nothing mean an empty file. SIZE_MAX makes the
  // first pass run.
  for (size_t before = SIZE_MAX; before != taken.size();) {
    before = taken.size();
    takeSome();
    takeSome();
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<int> expected(kKeys);
  for (int i = 0; i < kKeys; ++i) expected[i] = i;
  EXPECT_EQ(taken, expected);
  std::remove(path.c_str());
}

TEST(TypeaheadFile, DamagedLinesAreSkippedAndAMissingFileGivesNoKey) {
  const std::string path = tempPath("typeahead-damaged");
  std::remove(path.c_str());
  EXPECT_FALSE(takeTypeahead(path).has_value());
  EXPECT_TRUE(takeAllTypeahead(path).empty());
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("garbage\n0041 02\n12345 00\n000D 00", f);
  std::fclose(f);
  // Taking 'A' also drops the garbage line before it; 12345 stays for the next call to skip.
  EXPECT_EQ(takeTypeahead(path), (KeyEvent{'A', kLeftShift}));
  EXPECT_EQ(takeAllTypeahead(path), (std::vector<KeyEvent>{{key::Enter, 0}}));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace input
