// The short names DOSBox gives host entries, which are not ours: it reads a folder in the
// host's order and numbers an alias one past the highest of the same prefix met before.
// A DOS program under DOSBox only finds a long-named file by DOSBox's name for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace command {

// DOSBox's names for a folder's entries, given (and returned) in the host's reading order.
std::vector<std::string> dosboxShortNames(const std::vector<std::string>& hostNames);
// A DOS path in our names as DOSBox names the same file or folder, in the same shape
// (relative stays relative); from the first part that does not exist on, unchanged.
std::string dosboxPath(std::string_view dosPath);
// The host folder that a folder DOSBox names "DIR\SUB" (its names, from a drive's root)
// is, the drive's root being the host folder `root`; nullopt when a part is not a folder
// there.
std::optional<std::string> hostFolderOfDosbox(const std::string& root, std::string_view dosboxDir);
// A DOSBox name a batch line carries as it is: no control character, blank, quote or
// "<>|" (a host name may hold them, and DOSBox's name keeps them).
bool plainInBatch(std::string_view dosboxName);
// Each word of a command tail that names an existing file or folder, in DOSBox's names;
// blanks, quotes, switches and other words as they are, and so is a word whose DOSBox
// name is not plainInBatch.
std::string dosboxTail(std::string_view tail);

}  // namespace command
