// errno to DOS error codes and the critical-error handler hook.
#include "platform/dos/errors.h"

#include <cerrno>
#include <utility>

namespace dos {
namespace {

// Translates host errno values into DOS codes through one table and picks out the critical ones
// through a second, shorter table. A file call wrapped in withCritical looks its errno up in the
// second table first; on a match askRetry consults the registered handler, and the answer decides
// between another run and the code from the first table. The handler is one process-wide object.
struct ErrnoCode {
  int err;
  Error code;
};

constexpr ErrnoCode kErrnoCodes[] = {
    {ENOENT, Error::FileNotFound},
    {ENOTDIR, Error::PathNotFound},
    {ENAMETOOLONG, Error::PathNotFound},
    {ELOOP, Error::PathNotFound},
    {EMFILE, Error::TooManyOpenFiles},
    {ENFILE, Error::TooManyOpenFiles},
    {EACCES, Error::AccessDenied},
    {EPERM, Error::AccessDenied},
    {EISDIR, Error::AccessDenied},
    {ENOTEMPTY, Error::AccessDenied},
    {EEXIST, Error::FileExists},
    {EBADF, Error::InvalidHandle},
    {ENOMEM, Error::InsufficientMemory},
    {EXDEV, Error::NotSameDevice},
    {ETXTBSY, Error::SharingViolation},
    {EBUSY, Error::SharingViolation},
    {EAGAIN, Error::LockViolation},
    {ENOSPC, Error::DiskFull},
    {EDQUOT, Error::DiskFull},
    {EFBIG, Error::DiskFull},
    {EINVAL, Error::InvalidFunction},
    {ENOEXEC, Error::InvalidFormat},
    {EROFS, Error::WriteProtect},
    {ENXIO, Error::NotReady},
    {ENOMEDIUM, Error::NotReady},
    {ENODEV, Error::NotReady},
    {EMEDIUMTYPE, Error::NotReady},
    {ESTALE, Error::NotReady},
    {ENOTCONN, Error::NotReady},
    {EHOSTDOWN, Error::NotReady},
    {EIO, Error::GeneralFailure},
};

struct ErrnoKind {
  int err;
  CriticalKind kind;
};

// Each errno here is also in kErrnoCodes, so a refused retry still yields a specific code and not
// the AccessDenied fallback.
constexpr ErrnoKind kCriticalErrnos[] = {
    {EROFS, CriticalKind::WriteProtect},    {ENXIO, CriticalKind::NotReady},
    {ENOMEDIUM, CriticalKind::NotReady},    {ENODEV, CriticalKind::NotReady},
    {EMEDIUMTYPE, CriticalKind::NotReady},  {ESTALE, CriticalKind::NotReady},
    {ENOTCONN, CriticalKind::NotReady},     {EHOSTDOWN, CriticalKind::NotReady},
    {EIO, CriticalKind::GeneralFailure},
};

CriticalHandler& handler() {
  static CriticalHandler h;
  return h;
}

}  // namespace

// The flag is tested before the table, where ENOENT would match as FileNotFound. An errno with no
// entry, such as EPROTO, becomes AccessDenied.
Error errorFromErrno(int err, bool missingIsPath) {
  if (err == ENOENT && missingIsPath) return Error::PathNotFound;
  for (const auto& e : kErrnoCodes)
    if (e.err == err) return e.code;
  return Error::AccessDenied;
}

std::optional<CriticalKind> criticalKindOf(int err) {
  for (const auto& e : kCriticalErrnos)
    if (e.err == err) return e.kind;
  return std::nullopt;
}

bool askRetry(CriticalKind kind, int drive, bool writing) {
  // A handler that itself touches a failing drive must not recurse into itself.
  static bool inHandler = false;
  // Returning false makes a nested failure end at once with its DOS error, while the outer
  // question is still open.
  if (!handler() || inHandler) return false;
  inHandler = true;
  CriticalAnswer answer = handler()(kind, drive, writing);
  inHandler = false;
  // Ignore and Fail are not told apart here: both end the loop in withCritical.
  return answer == CriticalAnswer::Retry;
}

void setCriticalHandler(CriticalHandler h) { handler() = std::move(h); }

}  // namespace dos
