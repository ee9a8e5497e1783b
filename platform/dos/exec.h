// Program execution: the reset used between tests.
#pragma once

namespace dos {

// Drops the exec hooks and the program path set by setProgramPath.
void resetExec();

}  // namespace dos
