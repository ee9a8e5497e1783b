// Host identities: a link and its target are one entry, distinct entries are not, and an
// entry put in the place of a listed one is told apart from it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/dos/test_folder.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// Compares the device and inode pairs that paths and searches report while the host side changes
// links and files. directoryIdentity is checked on a link that leads back to the root, where a
// tree walk would otherwise go round for ever. The entry tests take an identity from findFirst or
// findNext and hold it against entryIdentity or namesEntry, so listing and path lookup must agree
// on what a name stands for.
TEST(DirectoryIdentity, ALinkBackUpIsTheDirectoryItLeadsTo) {
  TestFolder folder;
  folder.dir("A/B");
  folder.file("A/NOTE.TXT");
  fs::create_directory_symlink(folder.root(), folder.path("A/B/loop"));
  DirectoryIdentity root, a, b, loop;
  ASSERT_EQ(directoryIdentity("C:\\", root), Error::None);
  ASSERT_EQ(directoryIdentity("C:\\A", a), Error::None);
  ASSERT_EQ(directoryIdentity("C:\\A\\B", b), Error::None);
  ASSERT_EQ(directoryIdentity("C:\\A\\B\\LOOP", loop), Error::None);
  EXPECT_EQ(loop, root);
  EXPECT_FALSE(a == root);
  EXPECT_FALSE(a == b);
  DirectoryIdentity none;
  EXPECT_EQ(directoryIdentity("C:\\A\\NOTE.TXT", none), Error::PathNotFound);
  EXPECT_EQ(directoryIdentity("C:\\A\\GONE", none), Error::PathNotFound);
  EXPECT_EQ(directoryIdentity("C:\\GONE\\X", none), Error::PathNotFound);
}

// What a search found under a name, checked again after the host changed the folder.
TEST(EntryIdentity, AListedEntryIsKnownFromOneThatTookItsPlace) {
  struct Case {
    const char* what;
    std::function<void(TestFolder&)> change;
    bool same;
  };
  const Case cases[] = {
      {"left alone", [](TestFolder&) {}, true},
      {"written to", [](TestFolder& t) { t.file("note.txt", "more"); }, true},
      {"replaced by a new file", [](TestFolder& t) {
         // The new file is made while the old one still exists, so the two cannot share an inode;
         // removing first could let the host hand the same number out again.
         t.file("new.txt", "new");
         std::rename(t.path("new.txt").c_str(), t.path("note.txt").c_str());
       }, false},
      {"removed", [](TestFolder& t) { fs::remove(t.path("note.txt")); }, false},
      {"moved away, a link to it in its place", [](TestFolder& t) {
         fs::rename(t.path("note.txt"), t.path("moved.txt"));
         // Links are followed, so the name leads to the moved file and its old inode, and counts
         // as the same entry.
         fs::create_symlink("moved.txt", t.path("note.txt"));
       }, true},
      {"moved away, a directory in its place", [](TestFolder& t) {
         fs::rename(t.path("note.txt"), t.path("moved.txt"));
         fs::create_directory(t.path("note.txt"));
       }, false},
  };
  for (const Case& c : cases) {
    TestFolder t;
    t.file("note.txt", "old");
    FindData fd;
    ASSERT_EQ(findFirst("C:\\NOTE.TXT", 0, fd), Error::None);
    HostIdentity byPath;
    ASSERT_EQ(entryIdentity("C:\\NOTE.TXT", byPath), Error::None);
    // The search and the path lookup must agree before the change, or the check after it would
    // prove nothing.
    EXPECT_EQ(fd.identity, byPath) << c.what;
    c.change(t);
    EXPECT_EQ(namesEntry("C:\\NOTE.TXT", fd.identity), c.same) << c.what;
  }
}

TEST(EntryIdentity, SearchesTellLinksAndKnowWhatTheyPointTo) {
  TestFolder t;
  t.file("target.txt", "data");
  t.dir("sub");
  fs::create_symlink("target.txt", t.path("lnk.txt"));
  fs::create_directory_symlink("sub", t.path("lnkdir"));
  fs::create_symlink("gone.txt", t.path("dangle.txt"));
  struct Found {
    bool link;
    HostIdentity id;
  };
  std::map<std::string, Found> found;
  FindData fd;
  for (Error e = findFirst("C:\\*.*", kDirectory, fd); e == Error::None; e = findNext(fd)) found[fd.name] = {fd.link, fd.identity};
  // Two real entries and three links; the root has no "." or ".." to add to the count.
  ASSERT_EQ(found.size(), 5u);
  EXPECT_FALSE(found["TARGET.TXT"].link);
  EXPECT_TRUE(found["LNK.TXT"].link);
  // A link carries its target's identity, so only the `link` flag tells the two apart.
  EXPECT_EQ(found["LNK.TXT"].id, found["TARGET.TXT"].id);
  EXPECT_TRUE(found["LNKDIR"].link);
  EXPECT_EQ(found["LNKDIR"].id, found["SUB"].id);
  EXPECT_TRUE(found["DANGLE.TXT"].link);
  // Following a dangling link fails, so its identity is that of the link itself, and the listing
  // and the path lookup must both fall back to it.
  EXPECT_TRUE(namesEntry("C:\\DANGLE.TXT", found["DANGLE.TXT"].id));
  HostIdentity none;
  EXPECT_EQ(entryIdentity("C:\\GONE.TXT", none), Error::FileNotFound);
  // A missing folder on the way gives PathNotFound, unlike the missing last name above.
  EXPECT_EQ(entryIdentity("C:\\GONE\\X.TXT", none), Error::PathNotFound);
}

}  // namespace
}  // namespace dos
