// FORMAT, FDISK, SYS, DISKCOPY, CHKDSK, SCANDISK, DEFRAG: the drives here are folders of
// this computer, so these change nothing. The checks report success; the programs that
// would have changed a disk end with errorlevel 1, since they did not.
#include <string>

#include "platform/command/console_out.h"
#include "platform/command/dos_programs.h"

namespace command {

namespace {

int diskTool(std::string_view name, int errorlevel) {
  outLine("Drives here are folders of this computer: " + std::string(name) + " changes nothing.");
  return errorlevel;
}

}  // namespace

int runChkdsk(Interpreter&, std::string_view) { return diskTool("CHKDSK", 0); }
int runDefrag(Interpreter&, std::string_view) { return diskTool("DEFRAG", 0); }
int runScandisk(Interpreter&, std::string_view) { return diskTool("SCANDISK", 0); }
int runDiskcopy(Interpreter&, std::string_view) { return diskTool("DISKCOPY", 1); }
int runFdisk(Interpreter&, std::string_view) { return diskTool("FDISK", 1); }
int runFormat(Interpreter&, std::string_view) { return diskTool("FORMAT", 1); }
int runSys(Interpreter&, std::string_view) { return diskTool("SYS", 1); }

}  // namespace command
