// The size of the terminal behind a descriptor, as the kernel reports it.
#pragma once

namespace screen {

// False when `fd` is no terminal or it reports no size.
bool terminalSize(int fd, int& rows, int& cols);

}  // namespace screen
