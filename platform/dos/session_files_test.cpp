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

// A DOSBox run's folder holds links to the drives: it goes with them, what they point to stays.
TEST(SessionFiles, FoldersOfDeadDosboxRunsGoWithoutFollowingLinks) {
  TestFolder t;
  std::string folder = t.root();
  std::string dead = std::to_string(deadPid());
  std::string live = std::to_string(::getppid());
  t.file("drive/keep.txt", "x");
  struct Case {
    std::string name;
    bool goes;
  } cases[] = {
      {"vortalix-dosbox-" + dead + "-Ab12xZ", true},
      {"vortalix-dosbox-" + live + "-Ab12xZ", false},
      {"vortalix-dosbox-Ab12xZ", false},  // no number: not one we make
  };
  for (const Case& c : cases) {
    std::filesystem::create_directories(folder + "/" + c.name + "/drive");
    t.file(c.name + "/dosbox.conf", "x");
    std::filesystem::create_directory_symlink(folder + "/drive", folder + "/" + c.name + "/c");
  }
  t.file("vortalix-dosbox-" + dead + "-file00", "a file, not a run's folder");
  removeDeadSessionFiles(folder);
  for (const Case& c : cases) EXPECT_EQ(!std::filesystem::exists(folder + "/" + c.name), c.goes) << c.name;
  EXPECT_TRUE(std::filesystem::exists(folder + "/vortalix-dosbox-" + dead + "-file00"));
  EXPECT_EQ(t.read("drive/keep.txt"), "x");
}

}  // namespace
}  // namespace dos
