// The messages that more than one console program gives, worded as DOS words them.
#pragma once

namespace console {

// A directory that cannot be made the current one: CD's answer, and treewalk's for a
// directory of its walk.
inline constexpr char kInvalidDirectory[] = "Invalid directory";

}  // namespace console
