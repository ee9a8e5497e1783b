// Memory blocks: the reset used between tests.
#pragma once

namespace dos {

// Frees every block and reads DOS_MEMORY_KB again on next use.
void resetMemory();

}  // namespace dos
