// FORMAT, FDISK, SYS, DISKCOPY, CHKDSK, SCANDISK, DEFRAG: the drives here are folders of
// this computer, so these change nothing. The checks report success; the programs that
// would have changed a disk end with errorlevel 1, since they did not.
#include <string>

#include "platform/command/console_out.h"
#include "platform/command/dos_programs.h"

namespace command {

namespace {

// What each program answers to /?.
constexpr std::string_view kChkdskUsage =
    "Checks a disk and displays a status report.\n"
    "\n"
    "CHKDSK [drive:][[path]filename] [/F] [/V]\n"
    "\n"
    "Drives here are folders of this computer: CHKDSK changes nothing.\n";
// The options named in these texts have no effect when given, because the run functions drop their
// arguments.
constexpr std::string_view kDefragUsage =
    "Reorganizes the files on a disk to optimize the disk.\n"
    "\n"
    "DEFRAG [drive:] [/F] [/S[:]order] [/B] [/SKIPHIGH] [/LCD | /BW | /G0] [/H]\n"
    "\n"
    "Drives here are folders of this computer: DEFRAG changes nothing.\n";
constexpr std::string_view kDiskcopyUsage =
    "Copies the contents of one floppy disk to another.\n"
    "\n"
    "DISKCOPY [drive1: [drive2:]] [/1] [/V] [/M]\n"
    "\n"
    "Drives here are folders of this computer: DISKCOPY changes nothing.\n";
// Even /STATUS, which only asks for a report, gives the same single line and errorlevel 1 as FDISK
// without it.
constexpr std::string_view kFdiskUsage =
    "Configures a hard disk for use with DOS.\n"
    "\n"
    "FDISK [/STATUS]\n"
    "\n"
    "Drives here are folders of this computer: FDISK changes nothing.\n";
constexpr std::string_view kFormatUsage =
    "Formats a disk for use with DOS.\n"
    "\n"
    "FORMAT drive: [/V[:label]] [/Q] [/U] [/F:size] [/B | /S] [/C]\n"
    "\n"
    "Drives here are folders of this computer: FORMAT changes nothing.\n";
constexpr std::string_view kScandiskUsage =
    "Checks a drive for damage and repairs it.\n"
    "\n"
    "SCANDISK [drive: | /ALL] [/CHECKONLY | /AUTOFIX [/NOSAVE]] [/SURFACE]\n"
    "\n"
    "Drives here are folders of this computer: SCANDISK changes nothing.\n";
constexpr std::string_view kSysUsage =
    "Copies DOS system files and the command interpreter to a disk you\n"
    "specify.\n"
    "\n"
    "SYS [drive1:][path] drive2:\n"
    "\n"
    "Drives here are folders of this computer: SYS changes nothing.\n";

// Shared by all the programs here: prints one line with the program's name and hands the given
// errorlevel back unchanged. No drive is looked at, so the result doesn't depend on whether a
// drive exists.
int diskTool(std::string_view name, int errorlevel) {
  // The name is copied into a std::string because a string_view can't be joined to a literal with
  // "+".
  outLine("Drives here are folders of this computer: " + std::string(name) + " changes nothing.");
  return errorlevel;
}

}  // namespace

// The checks return 0, so a batch file that tests IF ERRORLEVEL 1 after CHKDSK goes on as after a
// disk without errors.
int runChkdsk(Interpreter&, std::string_view) { return diskTool("CHKDSK", 0); }
int runDefrag(Interpreter&, std::string_view) { return diskTool("DEFRAG", 0); }
int runScandisk(Interpreter&, std::string_view) { return diskTool("SCANDISK", 0); }
// From here on the result is 1. IF ERRORLEVEL 1 is true for 1 and above, so a batch file can
// notice that no disk was copied, partitioned or formatted.
int runDiskcopy(Interpreter&, std::string_view) { return diskTool("DISKCOPY", 1); }
int runFdisk(Interpreter&, std::string_view) { return diskTool("FDISK", 1); }
int runFormat(Interpreter&, std::string_view) { return diskTool("FORMAT", 1); }
int runSys(Interpreter&, std::string_view) { return diskTool("SYS", 1); }

// Each record ties a name to its function and its /? text. The name is written a second time in
// the call to diskTool, so a renamed program must be changed in both places. No switch table is
// given, unlike for DELTREE, as these functions don't parse switches.
const DosProgram kChkdskProgram{"CHKDSK", runChkdsk, kChkdskUsage};
const DosProgram kDefragProgram{"DEFRAG", runDefrag, kDefragUsage};
const DosProgram kDiskcopyProgram{"DISKCOPY", runDiskcopy, kDiskcopyUsage};
const DosProgram kFdiskProgram{"FDISK", runFdisk, kFdiskUsage};
const DosProgram kFormatProgram{"FORMAT", runFormat, kFormatUsage};
const DosProgram kScandiskProgram{"SCANDISK", runScandisk, kScandiskUsage};
const DosProgram kSysProgram{"SYS", runSys, kSysUsage};

}  // namespace command
