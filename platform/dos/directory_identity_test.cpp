// Directory identities: a link and its target are one directory, distinct folders are not.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/test_folder.h"

namespace dos {
namespace {

TEST(DirectoryIdentity, ALinkBackUpIsTheDirectoryItLeadsTo) {
  TestFolder folder;
  folder.dir("A/B");
  folder.file("A/NOTE.TXT");
  std::filesystem::create_directory_symlink(folder.root(), folder.path("A/B/loop"));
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

}  // namespace
}  // namespace dos
