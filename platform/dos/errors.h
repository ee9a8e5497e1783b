// errno to DOS error codes and the critical-error (INT 24h) path shared by the file services.
#pragma once

#include "platform/dos/dos.h"

namespace dos {

// The DOS code for a host errno; `missingIsPath` turns ENOENT into PathNotFound.
Error errorFromErrno(int err, bool missingIsPath = false);

// The critical-error kind a host errno raises, if it is one DOS raised as critical.
std::optional<CriticalKind> criticalKindOf(int err);

// Asks the registered handler about a critical condition. True means "try the call again".
// Without a handler the call fails, as if the user had answered Fail.
bool askRetry(CriticalKind kind, int drive, bool writing);

// Runs `op` (returns 0 or an errno) and raises a critical error for the conditions DOS
// raised one for; Retry runs it again, Ignore and Fail return the matching DOS error.
template <class Op>
Error withCritical(int drive, bool writing, Op op, bool missingIsPath = false) {
  for (;;) {
    int err = op();
    if (err == 0) return Error::None;
    auto kind = criticalKindOf(err);
    if (!kind) return errorFromErrno(err, missingIsPath);
    if (!askRetry(*kind, drive, writing)) return errorFromErrno(err, missingIsPath);
  }
}

}  // namespace dos
