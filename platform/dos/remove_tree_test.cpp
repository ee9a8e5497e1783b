// Removing trees: links are removed as themselves, loops are never walked, refused files stay.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos/test_folder.h"
#include "platform/dos/trash.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// Looks at the entry itself without following it, so a link whose target is gone still counts as
// there.
bool hostHas(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

// WORK holds files, a read-only and a hidden one, a subfolder, links to a folder and a
// file outside it, and links back to itself and above.
void makeWork(TestFolder& t) {
  t.file("outside/keep.txt", "keep");
  t.file("outside/deep/keep2.txt", "keep");
  t.file("work/a.txt");
  t.file("work/sub/b.txt");
  t.file("work/ro.txt");
  ::chmod(t.path("work/ro.txt").c_str(), 0444);
  t.file("work/hid.txt");
  // A failed ASSERT returns from makeWork alone; the test that called it would go on without the
  // links made below.
  ASSERT_EQ(setAttributes("C:\\WORK\\HID.TXT", kHidden), Error::None);
  fs::create_directory_symlink(t.path("outside"), t.path("work/lnkdir"));
  fs::create_symlink(t.path("outside/keep.txt"), t.path("work/lnk.txt"));
  // A relative target is read from the link's own folder: "." leads back to work, and so does ".."
  // from work/sub. A walk that followed either would meet the same files again.
  fs::create_directory_symlink(".", t.path("work/dirloop"));
  fs::create_directory_symlink("..", t.path("work/sub/up"));
  // Leads to the folder that holds outside as well, so following it would reach files that must
  // stay.
  fs::create_directory_symlink(t.root(), t.path("work/sub/top"));
}

TEST(RemoveTree, LinksGoAsThemselvesAndWhatTheyPointToStays) {
  for (TreeDelete how : {TreeDelete::IntoTrash, TreeDelete::ForReal}) {
    // Made anew for each pass, since the removal uses up the tree.
    TestFolder t;
    TrashOn trash;
    makeWork(t);
    ASSERT_EQ(removeTree("C:\\WORK", how), Error::None);
    EXPECT_FALSE(t.exists("work"));
    EXPECT_EQ(t.read("outside/keep.txt"), "keep");
    EXPECT_EQ(t.read("outside/deep/keep2.txt"), "keep");
    // What the trash keeps are the files and the links themselves.
    const std::string files = t.trash("files");
    if (how == TreeDelete::IntoTrash) {
      // b.txt, up and top come from work/sub yet are looked for directly in files: the trash takes
      // entries singly, not the folder whole.
      for (const char* kept : {"a.txt", "b.txt", "ro.txt", "hid.txt"}) EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(files + "/" + kept))) << kept;
      for (const char* link : {"lnkdir", "lnk.txt", "dirloop", "up", "top"}) EXPECT_TRUE(fs::is_symlink(files + "/" + link)) << link;
    } else {
      EXPECT_FALSE(hostHas(files));
    }
  }
}

TEST(RemoveTree, ALinkOrAFileGivenGoesAlone) {
  TestFolder t;
  makeWork(t);
  ASSERT_EQ(removeTree("C:\\WORK\\LNKDIR", TreeDelete::IntoTrash), Error::None);
  // DIRLOOP leads to WORK itself; were it followed, A.TXT would be gone before the next call.
  ASSERT_EQ(removeTree("C:\\WORK\\DIRLOOP", TreeDelete::IntoTrash), Error::None);
  ASSERT_EQ(removeTree("C:\\WORK\\A.TXT", TreeDelete::IntoTrash), Error::None);
  EXPECT_FALSE(t.exists("work/lnkdir"));
  EXPECT_FALSE(t.exists("work/dirloop"));
  EXPECT_FALSE(t.exists("work/a.txt"));
  EXPECT_TRUE(t.exists("work/sub/b.txt"));
  EXPECT_EQ(t.read("outside/keep.txt"), "keep");
  // A missing last name gives FileNotFound, a missing folder before it PathNotFound.
  EXPECT_EQ(removeTree("C:\\WORK\\GONE", TreeDelete::IntoTrash), Error::FileNotFound);
  EXPECT_EQ(removeTree("C:\\NONE\\GONE", TreeDelete::IntoTrash), Error::PathNotFound);
  EXPECT_EQ(removeTree("C:\\", TreeDelete::IntoTrash), Error::AccessDenied);
}

TEST(RemoveTree, TheCurrentDirectoryAndThoseAboveItStay) {
  TestFolder t;
  t.file("work/sub/b.txt");
  ASSERT_EQ(changeDirectory("C:\\WORK\\SUB"), Error::None);
  EXPECT_EQ(removeTree("C:\\WORK", TreeDelete::ForReal), Error::RemoveCurrentDirectory);
  EXPECT_EQ(removeTree("C:\\WORK\\SUB", TreeDelete::ForReal), Error::RemoveCurrentDirectory);
  // B.TXT lies in both trees, so finding it shows that neither refusal came after deleting it.
  EXPECT_TRUE(t.exists("work/sub/b.txt"));
}

// Where the trash refuses a file, the answer decides: kept (with the folders above it) or
// deleted for good.
TEST(RemoveTree, ARefusedFileIsAskedAbout) {
  for (bool forGood : {false, true}) {
    TestFolder t;
    TrashOn trash;
    // A plain file takes the name the user's trash folder would have at the top of this drive, so
    // no trash can be made there.
    t.file("usb/.Trash-" + std::to_string(::getuid()), "not a folder");
    t.file("usb/work/a.txt");
    t.file("usb/work/sub/b.txt");
    setFileSystemTopsForTests({t.path("usb")});
    t.mount("C=" + t.root() + ";E=" + t.path("usb"));
    std::vector<std::string> asked;
    Error e = removeTree("E:\\WORK", TreeDelete::IntoTrash, [&](const std::string& path, TrashRefusal why) {
      EXPECT_EQ(why, TrashRefusal::NoTrash);
      asked.push_back(path);
      return forGood;
    });
    // Put back before the checks, so that the next pass and later tests do not inherit this drive
    // top.
    setFileSystemTopsForTests({});
    EXPECT_EQ(asked, (std::vector<std::string>{"E:\\WORK\\A.TXT", "E:\\WORK\\SUB\\B.TXT"}));
    EXPECT_EQ(e, forGood ? Error::None : Error::TrashRefused);
    EXPECT_EQ(t.exists("usb/work/a.txt"), !forGood);
    EXPECT_EQ(t.exists("usb/work/sub/b.txt"), !forGood);
    // With false, WORK stays because it still holds both refused files; with true, it is emptied
    // and goes too.
    EXPECT_EQ(t.exists("usb/work"), !forGood);
  }
}

}  // namespace
}  // namespace dos
