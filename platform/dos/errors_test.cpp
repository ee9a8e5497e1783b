// Tests of errno to DOS codes and of the critical-error handler's Retry and Ignore.
#include "platform/dos/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/dos/test_folder.h"

namespace dos {
namespace {

// Checks the errno lookups directly, then drives the critical-error loop through real file calls
// on a drive whose host folder is absent. Each of those tests mounts E: on such a folder and
// registers a lambda that counts or records the questions and gives a chosen answer. The count
// shows how often the call was tried, and the returned code shows how it ended.
TEST(Errors, ErrnoTable) {
  struct Case {
    int err;
    Error code;
    std::optional<CriticalKind> kind;
  };
  // EPROTO is in neither table, so its row pins down the fallback: AccessDenied and no critical
  // kind.
  const Case cases[] = {
      {ENOENT, Error::FileNotFound, std::nullopt},   {ENOTDIR, Error::PathNotFound, std::nullopt},
      {ENAMETOOLONG, Error::PathNotFound, std::nullopt}, {ELOOP, Error::PathNotFound, std::nullopt},
      {EMFILE, Error::TooManyOpenFiles, std::nullopt}, {ENFILE, Error::TooManyOpenFiles, std::nullopt},
      {EACCES, Error::AccessDenied, std::nullopt},   {EPERM, Error::AccessDenied, std::nullopt},
      {EISDIR, Error::AccessDenied, std::nullopt},   {ENOTEMPTY, Error::AccessDenied, std::nullopt},
      {EBADF, Error::InvalidHandle, std::nullopt},   {ENOMEM, Error::InsufficientMemory, std::nullopt},
      {EXDEV, Error::NotSameDevice, std::nullopt},   {ETXTBSY, Error::SharingViolation, std::nullopt},
      {EBUSY, Error::SharingViolation, std::nullopt}, {EAGAIN, Error::LockViolation, std::nullopt},
      {ENOSPC, Error::DiskFull, std::nullopt},       {EDQUOT, Error::DiskFull, std::nullopt},
      {EEXIST, Error::FileExists, std::nullopt},     {EROFS, Error::WriteProtect, CriticalKind::WriteProtect},
      {ENXIO, Error::NotReady, CriticalKind::NotReady}, {ENOMEDIUM, Error::NotReady, CriticalKind::NotReady},
      {ESTALE, Error::NotReady, CriticalKind::NotReady}, {EIO, Error::GeneralFailure, CriticalKind::GeneralFailure},
      {EPROTO, Error::AccessDenied, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorFromErrno(c.err), c.code) << "errno " << c.err;
    EXPECT_EQ(criticalKindOf(c.err), c.kind) << "errno " << c.err;
  }
  EXPECT_EQ(errorFromErrno(ENOENT, true), Error::PathNotFound);
}

// The arguments of one handler call, kept so they can be checked after the file call has returned.
struct Call {
  CriticalKind kind;
  int drive;
  bool writing;
};

TEST(Errors, RetryRunsTheCallAgain) {
  TestFolder t;
  t.file("drive/f.txt", "data");
  t.mount("C=" + t.root() + ";E=" + t.path("drive"));
  // The folder is moved only after mounting, so E: is a mapped drive whose root has gone. A plain
  // ENOENT is not critical; the question arises because the drive itself is not ready.
  std::filesystem::rename(t.path("drive"), t.path("away"));
  std::vector<Call> calls;
  setCriticalHandler([&](CriticalKind kind, int drive, bool writing) {
    calls.push_back({kind, drive, writing});
    // The user puts the medium back and answers Retry.
    std::filesystem::rename(t.path("away"), t.path("drive"));
    return CriticalAnswer::Retry;
  });
  Handle h = -1;
  ASSERT_EQ(open("E:\\F.TXT", Access::ReadWrite, h), Error::None);
  close(h);
  // One question means the second run, made after the folder was moved back, succeeded.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, CriticalKind::NotReady);
  // Drives count from 0 for A, so E is 4.
  EXPECT_EQ(calls[0].drive, 4);
  // An open for ReadWrite is reported as writing although no byte has been written yet.
  EXPECT_TRUE(calls[0].writing);
}

TEST(Errors, IgnoreAndFailReturnTheError) {
  TestFolder t;
  t.mount("C=" + t.root() + ";E=" + t.path("missing"));
  for (CriticalAnswer answer : {CriticalAnswer::Ignore, CriticalAnswer::Fail}) {
    int asked = 0;
    setCriticalHandler([&](CriticalKind, int, bool) {
      ++asked;
      return answer;
    });
    uint8_t attr = 0;
    EXPECT_EQ(getAttributes("E:\\F.TXT", attr), Error::NotReady);
    uint32_t bytes = 0;
    EXPECT_EQ(freeSpace(4, bytes), Error::NotReady);
    // Two calls were made in this pass and each asked once, so neither answer led to another run.
    EXPECT_EQ(asked, 2);
  }
  // Without a handler the call fails at once.
  setCriticalHandler(nullptr);
  std::string dir;
  EXPECT_EQ(changeDirectory("E:\\"), Error::NotReady);
}

TEST(Errors, RetryIsAskedAgainWhileTheConditionLasts) {
  TestFolder t;
  t.mount("C=" + t.root() + ";E=" + t.path("missing"));
  int asked = 0;
  // The counter reaches 1 and 2 with Retry and 3 with Ignore, so create is run three times and the
  // last failure is returned.
  setCriticalHandler([&](CriticalKind, int, bool) { return ++asked < 3 ? CriticalAnswer::Retry : CriticalAnswer::Ignore; });
  Handle h = -1;
  EXPECT_EQ(create("E:\\NEW.TXT", 0, h), Error::NotReady);
  EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace dos
