// Tests of the one-step replace, the file made beside, and the faults tests raise.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/dos/test_crash.h"
#include "platform/dos/dos.h"
#include "platform/dos/file_faults.h"
#include "platform/dos/test_folder.h"

namespace dos {
namespace {

TEST(ReplaceFile, PutsTheFileInPlaceOrRefuses) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    Error result;
    const char* left;  // host name that holds "new" afterwards, or none
  };
  const Case cases[] = {
      {"over an existing file", "NEW.TXT", "OLD.TXT", Error::None, "old.txt"},
      {"its host name kept", "NEW.TXT", "MIXED.TXT", Error::None, "Mixed.txt"},
      {"onto a missing name", "NEW.TXT", "FRESH.TXT", Error::None, "fresh.txt"},
      {"into another folder", "NEW.TXT", "SUB\\OLD.TXT", Error::None, "sub/old.txt"},
      {"onto a folder", "NEW.TXT", "SUB", Error::AccessDenied, nullptr},
      {"onto a read-only file", "NEW.TXT", "LOCKED.TXT", Error::AccessDenied, nullptr},
      {"across drives", "NEW.TXT", "E:\\OLD.TXT", Error::NotSameDevice, nullptr},
      {"from a missing file", "GONE.TXT", "OLD.TXT", Error::FileNotFound, nullptr},
      {"from a folder", "SUB", "OLD.TXT", Error::AccessDenied, nullptr},
  };
  for (const Case& c : cases) {
    TestFolder t;
    t.file("new.txt", "new");
    t.file("old.txt", "old");
    t.file("Mixed.txt", "old");
    t.file("locked.txt", "old");
    t.file("sub/old.txt", "old");
    TestFolder e;
    t.mount("C=" + t.root() + ";E=" + e.root());
    e.file("old.txt", "old");
    ASSERT_EQ(setAttributes("LOCKED.TXT", kReadOnly), Error::None);
    EXPECT_EQ(replaceFile(c.from, c.to), c.result) << c.what;
    if (c.left) {
      EXPECT_EQ(t.read(c.left), "new") << c.what;
      EXPECT_FALSE(t.exists("new.txt")) << c.what;
    } else {
      EXPECT_EQ(t.read("new.txt"), "new") << c.what;
      EXPECT_EQ(t.read("old.txt"), "old") << c.what;
      EXPECT_EQ(e.read("old.txt"), "old") << c.what;
    }
  }
}

// A link shows as what it points to: the file it points to takes the new content, and the
// link stays a link; the same when that file lies on another file system (/dev/shm).
TEST(ReplaceFile, OverALinkReplacesWhatItPointsTo) {
  TestFolder t;
  std::vector<std::string> places = {t.path("elsewhere")};
  if (std::filesystem::is_directory("/dev/shm")) places.push_back("/dev/shm/vortalix-replace-test." + std::to_string(::getpid()));
  for (const std::string& place : places) {
    std::filesystem::create_directories(place);
    std::ofstream(place + "/real.txt") << "old";
    t.file("new.txt", "new");
    std::filesystem::remove(t.path("link.txt"));
    std::filesystem::create_symlink(place + "/real.txt", t.path("link.txt"));
    resetForTests();
    EXPECT_EQ(replaceFile("NEW.TXT", "LINK.TXT"), Error::None) << place;
    EXPECT_TRUE(std::filesystem::is_symlink(t.path("link.txt"))) << place;
    std::ifstream in(place + "/real.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new") << place;
    EXPECT_FALSE(t.exists("new.txt")) << place;
    std::filesystem::remove_all(place);
  }
}

TEST(ReplaceFile, ABesideFileTakesAFreeNameInTheTargetsFolder) {
  TestFolder t;
  t.file("sub/old.txt", "old");
  Handle h = -1;
  std::string first, second;
  ASSERT_EQ(createBeside("SUB\\OLD.TXT", first, h), Error::None);
  close(h);
  ASSERT_EQ(createBeside("SUB\\OLD.TXT", second, h), Error::None);
  close(h);
  EXPECT_EQ(first.rfind("C:\\SUB\\", 0), 0u) << first;
  EXPECT_NE(first, second);
  EXPECT_EQ(t.read("sub/old.txt"), "old");
  // A device is written as itself, and stays where it is.
  std::string device;
  ASSERT_EQ(createBeside("NUL", device, h), Error::None);
  close(h);
  EXPECT_EQ(device, "NUL");
  EXPECT_EQ(replaceFile(device, "NUL"), Error::None);
}

TEST(FileFaults, AFullDiskTakesOnlyWhatFitsInTheLastBlock) {
  TestFolder t;
  Handle h = -1;
  ASSERT_EQ(create("F.TXT", 0, h), Error::None);
  const std::string block(4090, 'a');
  fillDiskAtWrite(2);
  uint32_t done = 0;
  EXPECT_EQ(write(h, block.data(), uint32_t(block.size()), done), Error::None);
  EXPECT_EQ(done, block.size());
  // Full from here: six bytes still fit in the block, then nothing.
  EXPECT_EQ(write(h, "bbbbbbbbbb", 10, done), Error::None);
  EXPECT_EQ(done, 6u);
  EXPECT_EQ(write(h, "cc", 2, done), Error::None);
  EXPECT_EQ(done, 0u);
  // What the file holds can still be written over.
  uint32_t pos = 0;
  ASSERT_EQ(seek(h, 0, Origin::Start, pos), Error::None);
  EXPECT_EQ(write(h, "zz", 2, done), Error::None);
  EXPECT_EQ(done, 2u);
  fillDiskAtWrite(0);
  ASSERT_EQ(seek(h, 0, Origin::End, pos), Error::None);
  EXPECT_EQ(write(h, "ef", 2, done), Error::None);
  EXPECT_EQ(done, 2u);
  close(h);
  EXPECT_EQ(t.read("f.txt"), "zz" + block.substr(2) + "bbbbbbef");
}

// A copy onto an existing file, killed at each of its file calls: the source is whole and
// the target is the old file or the copy, never a part.
TEST(CopyFile, KilledAtAnyStepLeavesTheOldTargetOrTheNewOne) {
  TestFolder t;
  const std::string fresh(100000, 'n');
  int runs = killAtEachFileCall(
      [&] {
        std::filesystem::remove_all(t.root());
        std::filesystem::create_directory(t.root());
        t.file("src.txt", fresh);
        t.file("dst.txt", "old");
        resetForTests();
      },
      [] { (void)copyFile("SRC.TXT", "DST.TXT"); },
      [&](int call, bool finished) {
        EXPECT_EQ(t.read("src.txt"), fresh) << call;
        std::string dst = t.read("dst.txt");
        EXPECT_TRUE(dst == "old" || dst == fresh) << call << ": " << dst.size() << " bytes";
        if (finished) {
          EXPECT_EQ(dst, fresh);
        }
      });
  EXPECT_GT(runs, 4);
}

TEST(CopyFile, AFullDiskLeavesTheOldTargetAndNothingBeside) {
  TestFolder t;
  t.file("src.txt", std::string(70000, 's'));
  t.file("dst.txt", "old");
  fillDiskAtWrite(2);
  EXPECT_EQ(copyFile("SRC.TXT", "DST.TXT"), Error::DiskFull);
  fillDiskAtWrite(0);
  EXPECT_EQ(t.read("dst.txt"), "old");
  size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(t.root())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 2u);
}

}  // namespace
}  // namespace dos
