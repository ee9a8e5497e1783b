// Faults on demand for tests: counters that, once armed, crash or fill the disk.
#include "platform/dos/file_faults.h"

#include <signal.h>

namespace dos {

namespace {

int callsToKill = 0;
int writesToFull = 0;
bool diskFull = false;

}  // namespace

void killAtFileCall(int nth) { callsToKill = nth; }

void fillDiskAtWrite(int nth) {
  writesToFull = nth;
  diskFull = false;
}

void noteFileCall() {
  if (callsToKill > 0 && --callsToKill == 0) ::raise(SIGKILL);
}

bool diskFaultArmed() { return writesToFull > 0 || diskFull; }

bool diskFullForWrite(bool grows) {
  if (writesToFull > 0 && --writesToFull == 0) diskFull = true;
  return diskFull && grows;
}

}  // namespace dos
