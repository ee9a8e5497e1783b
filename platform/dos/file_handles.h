// The DOS handle table over host file descriptors.
#pragma once

namespace dos {

// Handles 0-4 are the standard ones (input, output, error, AUX, PRN); files get 5 and up.
constexpr int kStandardHandles = 5;
constexpr int kMaxHandles = 255;

// Closes every file handle and restores the standard ones.
void resetHandles();

}  // namespace dos
