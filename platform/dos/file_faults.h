// Faults on demand for tests: a crash or a full disk at a chosen file call, so that a
// save can be stopped at each of its steps.
#pragma once

namespace dos {

// The process is killed (SIGKILL) at its nth file call from now: create, write, commit,
// close, delete, rename and replace each count one. 0 disarms.
void killAtFileCall(int nth);
// From the nth write from now on, the disk is full: each write gives a short count of
// nothing. 0 disarms.
void fillDiskAtWrite(int nth);

// For the file calls themselves.
void noteFileCall();
bool diskFullForWrite();

}  // namespace dos
