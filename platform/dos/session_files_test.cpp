// The clean-up of the files that killed sessions left in the temporary folder.
#include "platform/dos/session_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/test_folder.h"

namespace dos {
namespace {

// A process number that no process has: a child's, once it has been reaped.
pid_t deadPid() {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(SessionFiles, OnlyFilesOfDeadSessionsThatAreOursGo) {
  TestFolder t;
  std::string dead = std::to_string(deadPid());
  std::string live = std::to_string(::getppid());
  struct Case {
    std::string name;
    bool goes;
  } cases[] = {
      {"dos-machine-" + dead + "-Ab12xZ", true},
      {"doscmd-keys-" + dead + "-q9Q9q9", true},
      {"dos-machine-" + live + "-Ab12xZ", false},  // its program still runs
      {"doscmd-keys-" + live + "-q9Q9q9", false},
      {"dos-machine-" + dead + "-Ab12x", false},   // not a name we make
      {"dos-machine-" + dead + "-Ab12xZ.txt", false},
      {"dos-machine-x" + dead + "-Ab12xZ", false},
      {"dos-machine-1-Ab12xZ", false},
      {"dos-machinery-" + dead + "-Ab12xZ", false},
      {"my-notes-" + dead + "-Ab12xZ", false},
  };
  for (const Case& c : cases) t.file(c.name, "x");
  std::string folder = t.root();
  // Ours by name but no file of ours: a folder, a link (to a file that must stay too), and
  // another user's file.
  std::filesystem::create_directory(folder + "/dos-machine-" + dead + "-dir000");
  std::filesystem::create_symlink(folder + "/my-notes-" + dead + "-Ab12xZ", folder + "/doscmd-keys-" + dead + "-link00");
  bool root = ::geteuid() == 0;
  if (root) {
    t.file("dos-machine-" + dead + "-other0", "x");
    ASSERT_EQ(::chown((folder + "/dos-machine-" + dead + "-other0").c_str(), 65534, 65534), 0);
  }
  removeDeadSessionFiles(folder);
  for (const Case& c : cases) EXPECT_EQ(!std::filesystem::exists(folder + "/" + c.name), c.goes) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/dos-machine-" + dead + "-dir000"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder + "/doscmd-keys-" + dead + "-link00"));
  if (root) {
    EXPECT_TRUE(std::filesystem::exists(folder + "/dos-machine-" + dead + "-other0"));
  }
}

}  // namespace
}  // namespace dos
