// The host's FreeDesktop.org trash, which the desktop and its file managers share: the
// home trash ($XDG_DATA_HOME/Trash) and, for a file on another file system, the trash at
// the top of that file system ($topdir/.Trash/$UID or $topdir/.Trash-$UID).
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"

namespace dos {

// Moves a host file into the trash of its file system. Returns 0 when it went there, and
// also when the trash cannot take it: then the file stays and `refused` says why. Else the
// errno of the failure (the file stays too).
int moveToTrash(const std::string& host, TrashRefusal& refused);
// Whether deletes go into the trash: DOS_TRASH is not "off".
bool trashEnabled();
// Deletes a host file for real. Returns 0 or an errno.
int unlinkHostFile(const std::string& host);

// One file the trash keeps.
struct TrashEntry {
  std::string kept;      // the file in files/
  std::string record;    // its info/NAME.trashinfo
  std::string original;  // the absolute host path it was deleted from
  time_t deleted = 0;
};
// The regular files the trashes of its file system keep whose original place was the
// host folder `hostDir`.
std::vector<TrashEntry> trashedFrom(const std::string& hostDir);
// Moves a kept file back to `target` (never over an existing entry: EEXIST) and drops its
// record. Returns 0 or an errno.
int restoreFromTrash(const TrashEntry& entry, const std::string& target);

// The text of a trash record and back (Path percent-encoded, local DeletionDate).
std::string formatTrashInfo(std::string_view original, time_t deleted);
// False when the text is no trash record.
bool parseTrashInfo(std::string_view text, std::string& path, time_t& deleted);

// Host folders that tests treat as the tops of file systems of their own (empty: none),
// so that a topdir trash can be tried without mounting anything.
void setFileSystemTopsForTests(std::vector<std::string> tops);

}  // namespace dos
