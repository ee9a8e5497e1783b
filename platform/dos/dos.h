// DOS services over host folders mounted as drive letters (DOS_DRIVES).
//
// Paths are DOS paths ("C:\VORTALIX\KZ_TOOLS.DAT", "..\X", "D:NAME"), CP437 bytes; names
// are 8.3 as shown, upper-cased and cut to 8.3 silently, "/" accepted for "\". Device
// names (NUL, CON, PRN, AUX, COMn, LPTn, CLOCK$) are found in every directory with any
// extension. Every call returns a DOS error code (Error::None on success). Conditions DOS
// raised as critical errors go to the handler of setCriticalHandler first.
// No call ever escapes a drive's folder through "..": it stops at the root.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dos {

enum class Error : uint16_t {
  None = 0,
  InvalidFunction = 1,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  InsufficientMemory = 8,
  InvalidMemoryBlock = 9,
  InvalidFormat = 11,     // not a program the host can run
  InvalidDrive = 15,
  RemoveCurrentDirectory = 16,
  NotSameDevice = 17,
  NoMoreFiles = 18,
  WriteProtect = 19,      // critical error 0 + 19
  NotReady = 21,          // critical error 2 + 19
  GeneralFailure = 31,    // critical error 12 + 19
  SharingViolation = 32,
  LockViolation = 33,
  DiskFull = 39,
  FileExists = 80,
  // The layer's own, never given to a DOS program: deleteFile's trash could not take the file.
  TrashRefused = 0x100,
};

constexpr uint8_t kReadOnly = 0x01;
constexpr uint8_t kHidden = 0x02;
constexpr uint8_t kSystem = 0x04;
constexpr uint8_t kVolume = 0x08;
constexpr uint8_t kDirectory = 0x10;
constexpr uint8_t kArchive = 0x20;

// ---- drives and directories (drive numbers: 0 = A, 2 = C)
// DOS starts on the drive and directory of the host working folder when a drive holds it,
// else at the root of the first mapped drive.
int currentDrive();
// Any mapped drive, ready or not, as DOS does; InvalidDrive for one that is not mapped.
Error selectDrive(int drive);
bool driveMapped(int drive);
// Error::None, InvalidDrive (not mapped) or NotReady (host folder missing/unreadable).
// Asks no critical-error question.
Error driveStatus(int drive);
// Current directory of a drive without drive and leading backslash ("" at the root);
// drive -1 is the current drive.
Error currentDirectory(int drive, std::string& out);
// Changes the directory of the path's drive (not the current drive); at most 63
// characters deep.
Error changeDirectory(std::string_view path);
// Creates it lower-case on the host; AccessDenied when the name exists.
Error makeDirectory(std::string_view path);
// The same for a folder whose DOS name came from the folder `from` (a tree copy): it gets
// that one's host name, unless another entry holds it there.
Error makeDirectoryAs(std::string_view path, std::string_view from);
// Only an empty one; RemoveCurrentDirectory for a drive's current directory or one above.
// A link to an empty folder is removed itself, never the folder it points to.
Error removeDirectory(std::string_view path);
// What the host knows an entry by (links followed; a dangling link is the link itself):
// two paths with equal identities name the same file or directory, so a walk can tell a
// link back up its own path, and a listing can tell its entry from one put in its place.
struct HostIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const HostIdentity&) const = default;
};
using DirectoryIdentity = HostIdentity;
// PathNotFound for anything that is not a directory.
Error directoryIdentity(std::string_view path, DirectoryIdentity& out);
// Any entry; FileNotFound (PathNotFound for a missing directory on the way) when it is not there.
Error entryIdentity(std::string_view path, HostIdentity& out);
// Whether `path` still names the entry a listing found as `id`: false when it has gone
// or another entry now has the name.
bool namesEntry(std::string_view path, const HostIdentity& id);

// ---- paths
// Canonical absolute DOS path ("C:\DIR\FILE.TXT") of a path relative to the current state.
Error fullPath(std::string_view path, std::string& out);
// Host path of a DOS path; the last component may be missing (then it is named as DOS
// would create it, lower-case). A device gives "/dev/null" ("/dev/tty" for CON).
Error hostPath(std::string_view path, std::string& out);
// DOS path of an existing host path, on the drive whose host folder is its longest
// prefix; nullopt when no drive holds it or a component is not shown (a dot-name).
std::optional<std::string> dosPathOfHost(std::string_view host);

// ---- find first / next
struct OpenHostDir;
// A found entry's attributes carry this (no DOS bit) while the search left the bits kept
// beside the file (hidden, system, archive) unread; completeAttributes() reads them.
constexpr uint8_t kStoredBitsUnread = 0x80;
// What a search that left those bits unread keeps to read them later: its directory.
struct LaterAttributes;
struct DirTable;

// One entry's host status, read ahead of findNext for a large folder.
struct FoundStatus {
  bool found = false;  // false: the entry vanished
  bool link = false;
  HostIdentity identity;
  bool directory = false;
  bool writable = false;
  uint64_t size = 0;
  int64_t modified = 0;
};

struct FindData {
  uint8_t attr = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t size = 0;    // the DTA's 32-bit field: clamped at 0xFFFFFFFF, never wrapped
  uint64_t size64 = 0;  // the whole size, which listings show and sort by
  std::string name;  // "NAME.EXT"
  HostIdentity identity;  // of the entry found (for "." and "..", of those directories)
  bool link = false;      // a symbolic link, shown as what it points to
  // search state
  std::vector<std::string> dots;        // "." and ".." where they match, given first
  std::shared_ptr<const DirTable> table;  // the directory's names
  std::vector<uint32_t> pending;        // the matching entries of `table`, in order
  std::string dir;
  std::shared_ptr<const OpenHostDir> openDir;  // `dir` held open while searching
  std::string pattern;
  uint8_t mask = 0;
  size_t next = 0;
  bool directoriesOnly = false;
  std::shared_ptr<const LaterAttributes> later;  // set when stored bits are left unread
  std::vector<FoundStatus> readAhead;  // per entry of `pending`, when read ahead
};
// Nothing matching gives NoMoreFiles (treat FileNotFound alike); a missing directory
// PathNotFound. "." and ".." come first in a subdirectory, then the names in 8.3 order.
Error findFirst(std::string_view pattern, uint8_t attrMask, FindData& fd);
// The same search for directories only ("." and ".." included): the other entries are
// passed over without looking at each, which a tree scan of a large folder needs.
Error findFirstDirectories(std::string_view pattern, uint8_t attrMask, FindData& fd);
Error findNext(FindData& fd);
// findFirst for a listing that shows a screenful before the rest: where the mask lets
// hidden and system entries through, the stored bits are left unread (kStoredBitsUnread),
// which spares one kernel call per entry of a large folder until they are needed.
Error findFirstLeavingStoredBits(std::string_view pattern, uint8_t attrMask, FindData& fd);
// The whole attribute byte of the entry `name` (NAME.EXT) found by that search as `attr`;
// `attr` itself when its bits were read already.
uint8_t completeAttributes(const LaterAttributes& later, std::string_view name, uint8_t attr);
// DOS wildcard match of a name against a pattern (FCB rules).
bool wildcardMatch(std::string_view pattern, std::string_view name);

// ---- file handles
using Handle = int;
enum class Access { Read = 0, Write = 1, ReadWrite = 2 };
enum class Origin { Start = 0, Current = 1, End = 2 };

// Handles 0-4 are standard input, output, error, AUX and PRN. Only regular host files
// open (a FIFO or host device gives AccessDenied); a read-only file opens for reading only.
Error open(std::string_view path, Access access, Handle& h);
// Creates or truncates, for reading and writing; attr's read-only, hidden and system bits
// are given to the file, archive always.
Error create(std::string_view path, uint8_t attr, Handle& h);
// The same for a file whose DOS name came from the file `from` (a copy into a folder): it
// gets that one's host name, and an entry the DOS name stood for under another host name
// goes, as an overwrite would.
Error createAs(std::string_view path, std::string_view from, uint8_t attr, Handle& h);
Error read(Handle h, void* buf, uint32_t count, uint32_t& done);
// A full disk gives a short count and Error::None, as DOS does. A count of 0 cuts the file
// at the current position.
Error write(Handle h, const void* buf, uint32_t count, uint32_t& done);
// The DOS call: a 32-bit position, clamped at 0xFFFFFFFF past 4 GB.
Error seek(Handle h, int32_t offset, Origin origin, uint32_t& pos);
// The same with 64-bit offsets, for files past 4 GB.
Error seek64(Handle h, int64_t offset, Origin origin, uint64_t& pos);
// Moves to the first offset at or after `from` where a disk file may hold data: a hole of a
// sparse host file reads as zeros and is passed over; the file's end when only a hole is
// left; `from` itself where the host cannot tell, and on a device.
Error seekData(Handle h, uint64_t from, uint64_t& pos);
Error close(Handle h);
// Commits the file's data to the disk (fsync), as DOS's commit-file call does.
Error commitFile(Handle h);
// Why the trash could not take a file.
enum class TrashRefusal : uint8_t {
  None,
  DiskFull,  // no room on its disk for the trash's record or folders
  NoTrash,   // its file system has no trash that can be used (or made) safely
};
// A read-only file is not deleted (AccessDenied). The file goes into the host's trash (the
// desktop's, which UNDELETE reads too); with DOS_TRASH "off" it is deleted for real. Where
// the trash cannot take it the file stays, the call gives TrashRefused and `refused` says
// why: only the user can decide to delete it for good (deleteFileForReal).
Error deleteFile(std::string_view path, TrashRefusal* refused = nullptr);
// The same, always for real: for the system's own temporary files, a move's source and a
// file the user chose to delete for good.
Error deleteFileForReal(std::string_view path);
// Whether deleteFile puts files into the trash (DOS_TRASH is not "off").
bool deletesGoToTrash();
// ---- removing a tree
enum class TreeDelete {
  IntoTrash,  // files as deleteFile deletes them
  ForReal,    // a move's removal of its source
};
// Asked for each file the trash cannot take, with its DOS path and why: true deletes it for
// good, false keeps it (and so the folders above it).
using RefusedDelete = std::function<bool(const std::string& path, TrashRefusal why)>;
// Removes a folder with everything in it, whatever the attributes; a file or a link given
// is removed alone. Never goes through a symbolic link (the link itself is removed, what it
// points to stays) and never walks a folder already on its path. Stops at the first
// failure; TrashRefused when a file was kept as `refused` answered (without it, such a
// file is kept). RemoveCurrentDirectory for a drive's current directory or one above it.
Error removeTree(std::string_view path, TreeDelete how, const RefusedDelete& refused = {});

// Where a copy or move takes its destination's host name from.
enum class TargetName {
  AsGiven,     // a name the user typed: the 8.3 name, made lower-case on the host
  // A name that came from the source (into a folder, "*.*"): the source's host name, so
  // "Résumé café.txt" stays that. When the destination's DOS name stands for an entry,
  // that entry is the one replaced; a host name another entry holds is never taken over
  // (then the name DOS creates).
  FromSource,
};
// Files and directories, also into another directory of the same drive; AccessDenied when
// the target exists, NotSameDevice across drives.
Error rename(std::string_view from, std::string_view to, TargetName name = TargetName::AsGiven);

// Creates a new file under a free name in the folder of `path`, for a file that is to
// replace `path`; `beside` gets its DOS path. A device is opened itself (`beside` is
// `path`, which replaceFile leaves as it is).
Error createBeside(std::string_view path, std::string& beside, Handle& h);
// A device reads as 0x40.
Error getAttributes(std::string_view path, uint8_t& attr);
// The directory bit may be given for a directory; the volume bit never. On a host file
// system without extended attributes, hidden and system cannot be set (AccessDenied).
Error setAttributes(std::string_view path, uint8_t attr);
Error getFileTime(Handle h, uint16_t& date, uint16_t& time);
Error setFileTime(Handle h, uint16_t date, uint16_t time);
// A file written through a host descriptor rather than a handle (standard output that a
// redirection sent to it) gets what a written handle gives it: the DOS clock's time and
// the archive bit. `host` is its host path, `fd` the descriptor.
void noteWrittenOutside(const std::string& host, int fd);
// Bytes free on a drive (-1 = current), clamped to 0xFFFFFFFF as the DOS call reports them.
Error freeSpace(int drive, uint32_t& bytes);
// The whole figure, for what shows free space.
Error freeSpace64(int drive, uint64_t& bytes);
// The screen kit's copy: a 64 KB buffer from the memory blocks, contents in pieces of at
// most 65535 bytes, then the source's date and time, written beside the target and put in
// its place once whole (as replaceFile does); fails on a short write (DiskFull), and then
// leaves the target as it was. Refuses to copy a file onto itself. The holes of a sparse
// source stay holes in the target.
Error copyFile(std::string_view from, std::string_view to, TargetName name = TargetName::AsGiven);
// Puts the file `from` in the place of `to` in one step (a crash leaves the old file or
// the new one), which DOS's rename never does; `to` may be missing. Both on one drive
// (NotSameDevice otherwise); a read-only `to` is not replaced (AccessDenied). With
// `flush`, the folder is committed to the disk too. The host name as for copyFile.
Error replaceFile(std::string_view from, std::string_view to, bool flush = true, TargetName name = TargetName::AsGiven);
// The same for a file written beside whose DOS name came from the file `nameFrom`: it
// takes that one's host name, as createAs gives it.
Error replaceFileAs(std::string_view from, std::string_view to, std::string_view nameFrom);

// ---- the trash: files deleteFile put there, and what the desktop trashed
struct TrashedFile {
  std::string name;  // "NAME.EXT" the file had in its directory
  uint8_t attr = 0;
  uint64_t size = 0;
  uint16_t date = 0, time = 0;  // the file's own
  uint16_t deletedDate = 0, deletedTime = 0;
  int64_t deletedAt = 0;  // host time
  // where it came from and where the trash keeps it
  std::string dir;  // "C:\WORK\"
  std::string hostName, kept, record;
};
// The files deleted from the directory of `pattern` ("C:\WORK\*.TXT") whose name there
// matches it, newest first, from the trashes DEL would write to. PathNotFound when the
// directory is missing.
Error listTrash(std::string_view pattern, std::vector<TrashedFile>& out);
// Brings a file back into its directory with its content, dates and attributes, under its
// own host name when no entry there has it, else under a free "NAME~1.EXT"-style name.
// `restoredAs` gets its DOS name there.
Error undeleteFile(const TrashedFile& file, std::string& restoredAs);

// ---- critical errors (INT 24h)
enum class CriticalKind { WriteProtect = 0, NotReady = 2, GeneralFailure = 12 };
enum class CriticalAnswer { Ignore, Retry, Fail };
// Called for a write-protected medium (EROFS), a drive that is not ready (ENXIO,
// ENOMEDIUM, a vanished drive folder, ...) and general failures (EIO). Retry runs the
// call again; Ignore and Fail make it return WriteProtect, NotReady or GeneralFailure.
using CriticalHandler = std::function<CriticalAnswer(CriticalKind kind, int drive, bool writing)>;
void setCriticalHandler(CriticalHandler h);

// ---- memory blocks in 16-byte paragraphs (DOS_MEMORY_KB limits the total)
struct Block {
  uint8_t* data = nullptr;
  uint32_t paragraphs = 0;
  int id = 0;
};
Error allocate(uint32_t paragraphs, Block& b);
Error resize(Block& b, uint32_t paragraphs);
Error release(Block& b);
// At most 0xFFFF (a 16-bit count), which is also the answer without DOS_MEMORY_KB.
uint32_t largestFreeParagraphs();

// ---- country information
// The country upper-case table for CP437 bytes: a-z and the accented letters that have
// an upper-case partner (the table 8.3 names are compared with).
uint8_t upperCase(uint8_t c);

// ---- date and time: the host clock until DATE, TIME or DOS_CLOCK (the start of a
// session's first program) set the machine's clock, which then runs on with the host's
struct DateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  int weekday = 0;  // 0 = Sunday
};
DateTime now();
// The machine's date (1980-2099) or time of day, as DOS sets them; false for one that is
// no date or time. The host clock is never changed.
bool setDate(int year, int month, int day);
bool setTime(int hour, int minute, int second, int hundredths);
uint16_t packDate(int year, int month, int day);
uint16_t packTime(int hour, int minute, int second);

// ---- the machine state of a session: the current drive, each drive's current directory,
// the clock and these flags belong to the machine and are shared by every DOS program of
// one session (the first program and the DOS programs it starts, directly or through
// batch files and COMSPEC): each takes them at its start and gives them back before a
// child starts and at its end, and takes them again when the child has ended.
bool verifyFlag();
void setVerifyFlag(bool on);
bool breakFlag();
void setBreakFlag(bool on);
// For a signal handler of the session's first program: ends the session's state.
void endSessionOnSignal();

// ---- environment: the process's own, so children see it; names compared without case
// (a name already held keeps its spelling). COMSPEC is added when the host has none.
std::optional<std::string> getEnv(std::string_view name);
void setEnv(std::string_view name, std::string_view value);  // empty value removes
std::vector<std::pair<std::string, std::string>> environment();
// Set ("on") by the shell for the programs it runs while in safety mode: EDIT then opens
// only an editor that cannot start programs.
inline constexpr std::string_view kSafetyModeVariable = "VORTALIX_SAFETY";

// ---- program execution
// Hooks the program sets to hand the terminal to the child and take it back.
void setExecHooks(std::function<void()> before, std::function<void()> after);
// Runs a program and waits; its exit status & 0xFF lands in `errorlevel`. `program` is
//  - a DOS path to a host executable ("C:\BIN\TOOL.EXE", "TOOL.EXE"; no search, no
//    extension added), or an absolute host path ("/usr/bin/less");
//  - a DOS path to a .BAT file: run by the interpreter of COMSPEC with "/C";
//  - a bare name (no drive, no backslash or slash) that is not a file in the current
//    directory: looked up on the host PATH.
// The child starts in the host folder of the DOS current directory with the DOS
// environment; it gets an argument vector and never passes through a host shell.
// FileNotFound when there is no such program, InvalidFormat when the host cannot run it.
Error exec(std::string_view program, std::string_view tail, int& errorlevel);
// The same with the arguments already split (argv[1] onwards), passed as given.
// A child ended by a signal gives errorlevel 0; SIGTERM or SIGHUP to this process while
// a child runs is passed to the child, which is waited for before this process ends.
Error execArgs(std::string_view program, const std::vector<std::string>& args, int& errorlevel);
// The signal that ended the program the last exec ran, 0 when it exited by itself.
int lastExecSignal();
// A command tail as a DOS program's C runtime splits it: blanks and tabs separate,
// double quotes group and are dropped.
std::vector<std::string> splitCommandTail(std::string_view tail);
// The host program a bare name stands for on the host PATH.
std::optional<std::string> findHostProgram(std::string_view name);
// The interpreter named by COMSPEC, given the two arguments "/C" and `line` (none when
// `line` is empty).
Error runCommandLine(std::string_view line, int& errorlevel);

// The DOS path of the running program (argv[0] resolved), for homeDir.
std::optional<std::string> programPath();
void setProgramPath(std::string_view host);

// Drops cached drive mappings and directory tables (tests change DOS_DRIVES/DOS_CLOCK).
void resetForTests();

}  // namespace dos
