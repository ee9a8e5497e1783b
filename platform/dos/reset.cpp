// Starts the DOS state over, for tests that change DOS_DRIVES, DOS_CLOCK or DOS_MEMORY_KB.
#include "platform/dos/clock.h"
#include "platform/dos/dos.h"
#include "platform/dos/drives.h"
#include "platform/dos/environment.h"
#include "platform/dos/exec.h"
#include "platform/dos/file_handles.h"
#include "platform/dos/machine_state.h"
#include "platform/dos/memory.h"
#include "platform/dos/short_names.h"

namespace dos {

void resetForTests() {
  resetMachineState();
  resetHandles();
  clearDirTables();
  resetDrives();
  resetMemory();
  resetClock();
  resetEnvironment();
  resetExec();
  setCriticalHandler(nullptr);
}

}  // namespace dos
