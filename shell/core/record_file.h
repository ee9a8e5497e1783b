// The record-file layer under every data file: names, opening, lines, record search, writes.
//
// Data files are CR LF lines; a record starts with a type letter and the byte 0xFE, and
// is deleted by overwriting that letter with a space. One file position (`filePos`) and
// one line buffer are shared by all callers (Shell::files); every failure here is fatal.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "shell/core/shell.h"

namespace core {

constexpr uint8_t kRecordMark = 0xFE;
constexpr uint32_t kSearchChunk = 0x10000;

// homeDir followed by the name.
std::string systemPath(const Shell& shell, std::string_view name);

// Open or create a system file (its attributes set to normal first). On failure the
// fatal system-file message ends the shell, unless toleratedOpenFailure was set: then
// the flag is cleared and -1 returned.
dos::Handle openSystemFile(Shell& shell, std::string_view name, dos::Access access);
dos::Handle createSystemFile(Shell& shell, std::string_view name);
void closeFile(dos::Handle h);
// The whole system file `name`; a read error is the fatal read/write message.
std::string readSystemFile(Shell& shell, std::string_view name);
// Writes the parts, in order, as the system file `name` (NAME.EXT): they go to NAME.NEW
// first, committed to the disk, which then takes the old file's place in one step, so a
// crash or a full disk leaves the old file or the new one. Bytes equal to the file's own
// write nothing. On failure the fatal system-file message ends the shell.
void replaceSystemFile(Shell& shell, std::string_view name, std::initializer_list<std::string_view> parts);
// The same, returning the DOS error instead (NAME.NEW removed, the old file untouched);
// without `flush`, nothing is committed (a file whose loss loses nothing the user made).
dos::Error tryReplaceSystemFile(Shell& shell, std::string_view name, std::initializer_list<std::string_view> parts,
                                bool flush = true);
// Only the first step: NAME.NEW written (and committed with `flush`); removed on failure.
dos::Error writeNewSystemFile(Shell& shell, std::string_view name, std::string_view bytes, bool flush = true);
// Commits what was written through the handle (records changed in place) to the disk;
// a failure is the fatal read/write message.
void commitSystemFile(Shell& shell, dos::Handle h);
// A missing system file whose save or compaction was cut short: NAME.NEW, else NAME.BAK,
// takes its place. False when neither is there.
bool recoverSystemFile(Shell& shell, std::string_view name);

// Move the DOS position and store the resulting offset in filePos.
void seekStart(Shell& shell, dos::Handle h);
void seekTo(Shell& shell, dos::Handle h, dos::Origin origin, int32_t offset);

// Reads the next line (at most 500 bytes) into lineBuffer; its length, or nothing at the
// end of the file. The DOS position is left just after the line's CR (and LF).
std::optional<size_t> readLine(Shell& shell, dos::Handle h);
std::string_view lastLine(const Shell& shell);

// Searches from filePos for the key, letters compared without case. Found: the line that
// starts there is in lineBuffer and filePos is the occurrence plus the line's length.
// Not found: nothing, filePos unchanged.
std::optional<std::string_view> findRecord(Shell& shell, dos::Handle h, std::string_view key);

void writeBytes(Shell& shell, dos::Handle h, const void* data, uint32_t count);
inline void writeText(Shell& shell, dos::Handle h, std::string_view text) {
  writeBytes(shell, h, text.data(), uint32_t(text.size()));
}
void writeLineEnd(Shell& shell, dos::Handle h);
// Appends `text` at the end of the file on a line of its own: a damaged file whose last
// line lacks its CR (lines end at a CR) gets a CR LF first, so that the record is not
// glued to that line. A write that fails leaves the file as it was (fatal read/write).
void appendOnOwnLine(Shell& shell, dos::Handle h, std::string text);

// A block of DOS memory in 16-byte paragraphs; refusal is the fatal memory error.
dos::Block allocateBlock(Shell& shell, uint32_t paragraphs);
void releaseBlock(Shell& shell, dos::Block& block);

// Removes the deleted records of KZ_TOOLS.DAT ('T'), KZ_PAGES.DAT ('P') or KZ_JOBS!.DAT
// (any other letter); the file as it was stays as its .BAK. The pages and tools files are
// read through `keptOpen`, their caller's open handle, which is open on the new file after.
void compressFile(Shell& shell, char typeLetter, dos::Handle* keptOpen = nullptr);

}  // namespace core
