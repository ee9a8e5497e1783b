// The files a session keeps in the temporary folder ($TMPDIR, else /tmp): the machine state
// and the type-ahead keys. Each is named "<kind>-<pid>-XXXXXX" after the program that made it,
// so that one a killed session left behind can be told from one in use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dos {

inline constexpr std::string_view kMachineStateKind = "dos-machine";
inline constexpr std::string_view kTypeaheadKind = "doscmd-keys";
// A folder, not a file: the one a DOS program's run under DOSBox works in.
inline constexpr std::string_view kDosboxRunKind = "vortalix-dosbox";

std::string temporaryFolder();
// A new empty file of that kind (mode 600) for this program; nullopt with errno set when
// the folder takes none. The first one a program makes removes the dead sessions' first.
std::optional<std::string> makeSessionFile(std::string_view kind);
// Removes, from `folder`, the files of sessions whose program is gone: named as ours,
// regular files of the user's (folders, for the folder kind, with what is in them, never
// following a link), and no process of that number left. A file whose number
// belongs to a running process stays, whoever that process is.
void removeDeadSessionFiles(const std::string& folder);

}  // namespace dos
