// The DOS handle table over host file descriptors.
#pragma once

#include "platform/dos/dos.h"
#include "platform/dos/dos_path.h"

namespace dos {

// Handles 0-4 are the standard ones (input, output, error, AUX, PRN); files get 5 and up.
constexpr int kStandardHandles = 5;
constexpr int kMaxHandles = 255;

// Gives `to` the execute bits of `from` when both are disk files; devices are left alone.
void copyExecutableBits(Handle from, Handle to);

// Whether the handle is a file on a drive (not the console or a device).
bool onDisk(Handle h);

// create() of a path already resolved for writing; `r.host` may name an entry other than
// the one DOS would create for the name.
Error createResolved(const Resolved& r, uint8_t attr, Handle& h);

// Closes every file handle and restores the standard ones.
void resetHandles();

}  // namespace dos
