// Faults on demand for tests: a crash or a full disk at a chosen file call, so that a
// save can be stopped at each of its steps.
#pragma once

namespace dos {

// The process is killed (SIGKILL) at its nth file call from now: create, write, commit,
// close, delete, rename and replace each count one. 0 disarms.
void killAtFileCall(int nth);
// From the nth write from now on, the disk is full: a write gives a short count, having
// written only what fits in its file's last block; writes over what a file holds, and
// cutting it, still work, as on a full disk. 0 disarms.
void fillDiskAtWrite(int nth);

// For the file calls themselves.
void noteFileCall();
bool diskFaultArmed();
// Counts the write; true when it finds the disk full (`grows`: it makes its file longer).
bool diskFullForWrite(bool grows);

}  // namespace dos
