// The interactive prompt from PROMPT's text and its $ codes.
#pragma once

#include <string>
#include <string_view>

namespace command {

// The version line VER and $V show.
constexpr std::string_view kVersionText = "VORTALIX DOS Version 6.0";
// The prompt when PROMPT is not set.
constexpr std::string_view kDefaultPrompt = "$P$G";

// $P drive and directory, $N drive, $G > $L < $B | $Q = $$ $, $T time, $D date, $V the
// version, $H erases the character before it, $E Esc, $_ a new line; an unknown code
// shows nothing.
std::string expandPrompt(std::string_view spec);

}  // namespace command
