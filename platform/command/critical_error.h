// The interpreter's answer to a critical error: the drive message and
// "Abort, Retry, Ignore, Fail?", as the user answers it.
#pragma once

#include "platform/dos/dos.h"

namespace command {

dos::CriticalAnswer askCriticalError(dos::CriticalKind kind, int drive, bool writing);

}  // namespace command
