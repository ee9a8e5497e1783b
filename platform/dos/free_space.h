// Free space of a drive, with the host query replaceable for tests.
#pragma once

#include <sys/statvfs.h>

#include <cstdint>

namespace dos {

using StatvfsFunction = int (*)(const char* path, struct statvfs* out);
// nullptr puts the host's statvfs back.
void setStatvfsForTests(StatvfsFunction fn);
// Available bytes as the 32-bit value DOS reports: clamped, never wrapped.
uint32_t clampFreeBytes(uint64_t bytes);

}  // namespace dos
