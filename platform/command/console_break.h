// Ctrl+C and Ctrl+Break typed while no program reads the keyboard: the terminal's SIGINT.
#pragma once

namespace command {

// From now on SIGINT is noted for the batch to ask about, instead of ending the program.
void catchBreak();
// True once for the breaks seen since the last call.
bool takeBreak();

}  // namespace command
