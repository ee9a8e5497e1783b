// A question on the console answered by one key, as the DOS programs ask theirs.
#pragma once

#include <string_view>

namespace command {

// Shows `question`, waits for one of `keys` (letters in either case), echoes it as typed
// with CR LF and returns it in upper case; 0 when the input ended, 3 for Ctrl+C/Ctrl+Break.
char askKey(std::string_view question, std::string_view keys);

}  // namespace command
